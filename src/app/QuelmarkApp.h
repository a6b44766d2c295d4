#pragma once

#include <QList>
#include <QObject>
#include <QVariantList>

class NotificationCenter;
class PreferencesStore;
class TamoOnboardingPageModel;

// The application object: decides at start whether the introduction covers the main screen,
// and owns the only first-run state of the app.
class QuelmarkApp : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool showOnboarding READ showOnboarding NOTIFY showOnboardingChanged)
    Q_PROPERTY(QVariantList onboardingPages READ onboardingPageList CONSTANT)
public:
    static inline const QString onboardingFlagKey = QStringLiteral("hasCompletedOnboarding");
    static inline const QString layoutLogKey = QStringLiteral("_UIConstraintBasedLayoutLogUnsatisfiable");
    static inline const QString onboardingCompletedNotification = QStringLiteral("OnboardingCompleted");

    // Runs the start-up: reads the onboarding flag, then switches the layout log off.
    QuelmarkApp(PreferencesStore &preferences, NotificationCenter &notifications, QObject *parent = nullptr);

    bool showOnboarding() const { return m_showOnboarding; }
    const QList<TamoOnboardingPageModel *> &onboardingPages() const { return m_pages; }
    QVariantList onboardingPageList() const;

    // The user tapped the button on the last page: hide the introduction for good.
    Q_INVOKABLE void finishOnboarding();
    // The introduction layer went away by other means: hide it without recording completion.
    Q_INVOKABLE void onboardingDisappeared();

signals:
    void showOnboardingChanged();

private:
    void setShowOnboarding(bool show);

    PreferencesStore &m_preferences;
    bool m_showOnboarding = true;
    QList<TamoOnboardingPageModel *> m_pages;
};
