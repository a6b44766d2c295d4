#include "QuelmarkApp.h"

#include "TamoKit/TamoOnboardingPageModel.h"
#include "platform/NotificationCenter.h"
#include "platform/PreferencesStore.h"

#include <QQmlEngine>

QuelmarkApp::QuelmarkApp(PreferencesStore &preferences, NotificationCenter &notifications, QObject *parent)
    : QObject(parent)
    , m_preferences(preferences)
{
    m_showOnboarding = !m_preferences.boolValue(onboardingFlagKey).value_or(false);
    m_preferences.setBool(layoutLogKey, false);
    // The navigation-bar and list look needs no process-wide switch here: the app's own bars and
    // lists are drawn transparent by their components.

    m_pages = {
        new TamoOnboardingPageModel(
            {}, QStringLiteral("onboarding1"), QString::fromUtf8(QT_TRANSLATE_NOOP("Localizable", "Smart Spell Check")),
            QString::fromUtf8(QT_TRANSLATE_NOOP(
                "Localizable",
                "Instantly review your texts and correct mistakes. Easily detect spelling errors with Quelmark.")),
            nullptr, this),
        new TamoOnboardingPageModel(
            {}, QStringLiteral("onboarding2"),
            QString::fromUtf8(QT_TRANSLATE_NOOP("Localizable", "Advanced Language Support")),
            QString::fromUtf8(QT_TRANSLATE_NOOP(
                "Localizable",
                "Check spelling in multiple languages. Confidently review your texts in different languages with Quelmark.")),
            nullptr, this),
        new TamoOnboardingPageModel(
            {}, QStringLiteral("onboarding3"),
            QString::fromUtf8(QT_TRANSLATE_NOOP("Localizable", "Smart Text Editing")),
            QString::fromUtf8(QT_TRANSLATE_NOOP(
                "Localizable",
                "Summarize your texts, change their tone and style, and easily reshape your writing. With Quelmark, your content adapts to every situation.")),
            nullptr, this),
    };

    connect(&notifications, &NotificationCenter::posted, this, [this](const QString &name) {
        if (name == onboardingCompletedNotification)
            setShowOnboarding(false);
    });
}

QVariantList QuelmarkApp::onboardingPageList() const
{
    QVariantList list;
    for (auto *page : m_pages)
        list.append(QVariant::fromValue(page));
    return list;
}

void QuelmarkApp::finishOnboarding()
{
    setShowOnboarding(false);
    m_preferences.setBool(onboardingFlagKey, true);
}

void QuelmarkApp::onboardingDisappeared()
{
    setShowOnboarding(false);
}

void QuelmarkApp::setShowOnboarding(bool show)
{
    if (m_showOnboarding == show)
        return;
    m_showOnboarding = show;
    emit showOnboardingChanged();
}
