#pragma once

#include <QObject>
#include <QUrl>

class PreferencesStore;
class StoreReview;

// Small app-wide helpers of the screens: the store-review prompt.
class GeneralUtils : public QObject {
    Q_OBJECT
public:
    GeneralUtils(PreferencesStore &preferences, StoreReview &storeReview, QObject *parent = nullptr);

    // Logs "queryCount: N" and asks for a store review when N is 2 or a multiple of 5 (0 too).
    // Returns whether the review was asked for.
    Q_INVOKABLE bool requestReviewIfDue();
    static bool isReviewDue(qint64 queryCount);

    // Our own store page with the write-review action, from the app's configuration.
    static QUrl reviewPageUrl();
    // Opens that page in the desktop's browser (the "Rate" button of our review prompt).
    Q_INVOKABLE void openReviewPage() const;

signals:
    // The platform recorded a review request; the window shows our small prompt.
    void reviewRequested();

private:
    PreferencesStore &m_preferences;
    StoreReview &m_storeReview;
};
