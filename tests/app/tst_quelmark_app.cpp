/*
 * Checks when the app shows its onboarding and what that leaves in the preferences. Each test that
 * builds an app declares the preferences and the notification centre first, so they are destroyed
 * after it. The tests drive the app by constructing it, calling it or posting a notification, then
 * compare its state with the stored flag. A restart is played by ending the first app's scope and
 * building a second one on the reopened preferences.
 */
#include "QuelmarkApp.h"
#include "TamoOnboardingPageModel.h"
#include "TemporaryPreferences.h"
#include "platform/NotificationCenter.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// Records the order of every read and write on their way to a real store.
class RecordingPreferencesStore : public PreferencesStore {
public:
    // Keeps a reference only, so the wrapped store must outlive this object.
    explicit RecordingPreferencesStore(PreferencesStore &store)
        : m_store(store)
    {
    }
    // Mutable because the const read methods append to it too.
    mutable QStringList operations;

    std::optional<bool> boolValue(const QString &key) const override
    {
        // Noted before the call is forwarded, so an operation is listed even if the real store
        // finds nothing or fails.
        operations << "read " + key;
        return m_store.boolValue(key);
    }
    bool setBool(const QString &key, bool value) override
    {
        // Both placeholders are filled in one call, so a "%2" inside a key would stay as it is.
        // Setting a key k to false gives "write k false".
        operations << QStringLiteral("write %1 %2").arg(key, value ? "true" : "false");
        return m_store.setBool(key, value);
    }
    std::optional<std::int64_t> integerValue(const QString &key) const override
    {
        operations << "read integer " + key;
        return m_store.integerValue(key);
    }
    bool setInteger(const QString &key, std::int64_t value) override
    {
        // Only the key is noted here, so a test cannot tell from the list which integer was
        // written; the same goes for lists of blobs.
        operations << "write integer " + key;
        return m_store.setInteger(key, value);
    }
    std::optional<QList<QByteArray>> blobList(const QString &key) const override
    {
        operations << "read list " + key;
        return m_store.blobList(key);
    }
    bool setBlobList(const QString &key, const QList<QByteArray> &blobs) override
    {
        operations << "write list " + key;
        return m_store.setBlobList(key, blobs);
    }
    bool remove(const QString &key) override
    {
        operations << "remove " + key;
        return m_store.remove(key);
    }

private:
    PreferencesStore &m_store;
};

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data supplies the rows
// for the slot named without that ending.
class QuelmarkAppTest : public QObject {
    Q_OBJECT
private slots:
    void startUpReadsTheFlagThenSwitchesTheLayoutLogOff()
    {
        TemporaryPreferences preferences;
        RecordingPreferencesStore store(*preferences.store);
        NotificationCenter notifications;
        QuelmarkApp app(store, notifications);
        // Comparing the whole list fixes the order and also rules out any further read or write
        // during construction. The keys are spelled out, so changing a stored name fails here.
        QCOMPARE(store.operations,
                 (QStringList{"read hasCompletedOnboarding", "write _UIConstraintBasedLayoutLogUnsatisfiable false"}));
        QVERIFY(app.showOnboarding());
        QCOMPARE(preferences.reopen().boolValue(QuelmarkApp::layoutLogKey), std::optional<bool>(false));
    }

    void onboardingShowsUntilTheFlagIsTrue_data()
    {
        QTest::addColumn<QString>("stored"); // "absent", "true", "false", "integer"
        QTest::addColumn<bool>("shows");
        QTest::newRow("absent") << "absent" << true;
        QTest::newRow("false") << "false" << true;
        QTest::newRow("true") << "true" << false;
        // The integer 1 could pass for true if it were converted; the row expects it to count as
        // no flag at all.
        QTest::newRow("stored as another type") << "integer" << true;
    }
    void onboardingShowsUntilTheFlagIsTrue()
    {
        QFETCH(QString, stored);
        QFETCH(bool, shows);
        TemporaryPreferences preferences;
        PreferencesStore &store = *preferences.store;
        // "absent" matches neither branch, which leaves the store untouched.
        if (stored == "true" || stored == "false")
            store.setBool(QuelmarkApp::onboardingFlagKey, stored == "true");
        else if (stored == "integer")
            store.setInteger(QuelmarkApp::onboardingFlagKey, 1);
        NotificationCenter notifications;
        QuelmarkApp app(store, notifications);
        QCOMPARE(app.showOnboarding(), shows);
    }

    void finishingWritesTheFlagAndSurvivesARestart()
    {
        TemporaryPreferences preferences;
        NotificationCenter notifications;
        {
            SqlitePreferencesStore &store = *preferences.store;
            QuelmarkApp app(store, notifications);
            // Attached after construction, so the single signal counted below comes from
            // finishing.
            QSignalSpy changed(&app, &QuelmarkApp::showOnboardingChanged);
            app.finishOnboarding();
            QVERIFY(!app.showOnboarding());
            QCOMPARE(changed.count(), 1);
            QCOMPARE(store.boolValue(QuelmarkApp::onboardingFlagKey), std::optional<bool>(true));
        }
        // The first app is gone by now, so this one can learn of the finish only from the
        // preferences.
        QuelmarkApp restarted(preferences.reopen(), notifications);
        QVERIFY(!restarted.showOnboarding());
    }

    void otherWaysOutCloseWithoutWriting_data()
    {
        QTest::addColumn<bool>("byNotification");
        QTest::newRow("OnboardingCompleted notification") << true;
        QTest::newRow("layer disappeared") << false;
    }
    void otherWaysOutCloseWithoutWriting()
    {
        QFETCH(bool, byNotification);
        TemporaryPreferences preferences;
        NotificationCenter notifications;
        {
            SqlitePreferencesStore &store = *preferences.store;
            QuelmarkApp app(store, notifications);
            if (byNotification)
                notifications.post(QStringLiteral("OnboardingCompleted"));
            else
                app.onboardingDisappeared();
            QVERIFY(!app.showOnboarding());
            // An empty optional, not false: the key must never have been written.
            QCOMPARE(store.boolValue(QuelmarkApp::onboardingFlagKey), std::nullopt);
        }
        QuelmarkApp restarted(preferences.reopen(), notifications);
        QVERIFY(restarted.showOnboarding());
    }

    void otherNotificationsLeaveTheOnboarding()
    {
        TemporaryPreferences preferences;
        NotificationCenter notifications;
        QuelmarkApp app(*preferences.store, notifications);
        notifications.post(QStringLiteral("TextToSpeechHelperFinished"));
        // Differs from the real name only in case, so the match has to be case-sensitive.
        notifications.post(QStringLiteral("onboardingcompleted"));
        QVERIFY(app.showOnboarding());
    }

    void threePagesWithTheirKeys()
    {
        TemporaryPreferences preferences;
        NotificationCenter notifications;
        QuelmarkApp app(*preferences.store, notifications);
        const auto &pages = app.onboardingPages();
        // A failed comparison leaves the test, so the loop below never indexes past the end.
        QCOMPARE(pages.size(), 3);
        const QStringList images{"onboarding1", "onboarding2", "onboarding3"};
        const QStringList titles{"Smart Spell Check", "Advanced Language Support", "Smart Text Editing"};
        const QStringList descriptions{
            "Instantly review your texts and correct mistakes. Easily detect spelling errors with Quelmark.",
            "Check spelling in multiple languages. Confidently review your texts in different languages with Quelmark.",
            "Summarize your texts, change their tone and style, and easily reshape your writing. With Quelmark, your content adapts to every situation."};
        QSet<QString> ids;
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(pages[i]->imageName(), images[i]);
            QCOMPARE(pages[i]->title(), titles[i]);
            QCOMPARE(pages[i]->description(), descriptions[i]);
            QVERIFY(pages[i]->symbolName().isEmpty());
            QVERIFY(!pages[i]->customView());
            // Text that is no UUID parses to the null one.
            QVERIFY(!QUuid::fromString(pages[i]->id()).isNull());
            QCOMPARE(pages[i]->id(), pages[i]->id().toUpper());
            ids.insert(pages[i]->id());
        }
        // The set drops duplicates, so three entries mean three distinct ids.
        QCOMPARE(ids.size(), 3);
    }
};

QTEST_GUILESS_MAIN(QuelmarkAppTest)
#include "tst_quelmark_app.moc"
