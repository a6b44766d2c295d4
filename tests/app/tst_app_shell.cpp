#include "AppWindowRun.h"
#include "TemporaryPreferences.h"
#include "offline/PersonalDictionary.h"

#include <QFontMetricsF>
#include <QQmlComponent>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cmath>

class AppShellTest : public QObject {
    Q_OBJECT
private slots:
    void firstStartWalksThroughTheOnboardingOnce()
    {
        TemporaryPreferences preferences;
        {
            SqlitePreferencesStore &store = *preferences.store;
            AppRun run(store);
            QVERIFY(run.window());
            QVERIFY(QTest::qWaitForWindowExposed(run.window()));
            QVERIFY(run.onboardingShown());

            QQuickItem *button = run.item("onboardingButton");
            QQuickItem *label = run.item("onboardingButtonLabel");
            QVERIFY(button && label);
            QQuickItem *onboarding = run.item("onboarding");
            for (int page = 0; page < 3; ++page) {
                QCOMPARE(onboarding->property("currentPage").toInt(), page);
                QCOMPARE(label->property("text").toString(),
                         page < 2 ? QStringLiteral("Next") : QStringLiteral("Get Started"));
                run.click(button);
            }
            QVERIFY(!run.app().showOnboarding());
            QCOMPARE(store.boolValue(QuelmarkApp::onboardingFlagKey), std::optional<bool>(true));
            QTRY_VERIFY(!run.item("onboarding"));
            QVERIFY2(run.warnings.isEmpty(), qPrintable(run.warnings.join('\n')));
        }
        SqlitePreferencesStore &store = preferences.reopen();
        AppRun restarted(store);
        QVERIFY(restarted.window());
        QVERIFY(!restarted.app().showOnboarding());
        QVERIFY(!restarted.item("onboarding"));
    }

    // The introduction covers the main screen, so at the very first start the main screen is made
    // only once the introduction has drawn; a returning user's window has it from the start.
    void theMainScreenComesAfterTheIntroductionsFirstFrame()
    {
        TemporaryPreferences preferences;
        {
            AppRun run(*preferences.store);
            QVERIFY(run.item("onboarding"));
            QVERIFY(!run.item("mainView"));
            QVERIFY(QTest::qWaitForWindowExposed(run.window()));
            QTRY_VERIFY(run.item("mainView"));
            QVERIFY(run.onboardingShown());
            QVERIFY(!run.item("mainTextField")->property("editorHasFocus").toBool());
            QVERIFY(!run.accessibleNames().contains(QStringLiteral("Enter Text")));
            QVERIFY2(run.warnings.isEmpty(), qPrintable(run.warnings.join('\n')));
        }
        preferences.store->setBool(QuelmarkApp::onboardingFlagKey, true);
        AppRun returning(*preferences.store);
        QVERIFY(returning.item("mainView"));
        QVERIFY(!returning.item("onboarding"));
    }

    // Our review prompt is made on the first request, over the main screen, and "Not Now" hides it.
    void aReviewRequestBringsUpThePrompt()
    {
        TemporaryPreferences preferences;
        preferences.store->setBool(QuelmarkApp::onboardingFlagKey, true);
        AppRun run(*preferences.store);
        QVERIFY(QTest::qWaitForWindowExposed(run.window()));
        QVERIFY(!run.item("storeReviewPrompt"));

        run.platform.review.requestReview();
        QQuickItem *prompt = run.item("storeReviewPrompt");
        QVERIFY(prompt);
        QTRY_VERIFY(prompt->isVisible());
        QCOMPARE(prompt->parentItem(), run.item("windowContent"));
        QVERIFY(run.accessibleNames().contains(QStringLiteral("Enjoying Quelmark?")));
        QQuickItem *notNow = nullptr;
        for (QQuickItem *button : prompt->findChildren<QQuickItem *>()) {
            if (button->property("txt").toString() == QStringLiteral("Not Now"))
                notNow = button;
        }
        QVERIFY(notNow);
        run.click(notNow);
        QTRY_VERIFY(!prompt->isVisible());

        // A later request shows the same prompt again.
        run.platform.review.requestReview();
        QCOMPARE(run.item("storeReviewPrompt"), prompt);
        QTRY_VERIFY(prompt->isVisible());
        QVERIFY2(run.warnings.isEmpty(), qPrintable(run.warnings.join('\n')));
    }

    void notificationClosesTheOnboardingUntilTheNextStart()
    {
        TemporaryPreferences preferences;
        {
            SqlitePreferencesStore &store = *preferences.store;
            AppRun run(store);
            QVERIFY(QTest::qWaitForWindowExposed(run.window()));
            QVERIFY(run.onboardingShown());
            NotificationCenter otherCentre;
            otherCentre.post(QStringLiteral("OnboardingCompleted")); // not this run's centre
            QVERIFY(run.onboardingShown());
            run.notifications.post(QStringLiteral("OnboardingCompleted"));
            QVERIFY(!run.item("onboardingLayer")->isEnabled());
            QTRY_VERIFY(!run.item("onboarding"));
            QCOMPARE(store.boolValue(QuelmarkApp::onboardingFlagKey), std::nullopt);
        }
        SqlitePreferencesStore &store = preferences.reopen();
        AppRun restarted(store);
        QVERIFY(restarted.onboardingShown());
    }

    void escapeClosesTheTopmostPresentation()
    {
        TemporaryPreferences preferences;
        preferences.store->setBool(QuelmarkApp::onboardingFlagKey, true);
        AppRun run(*preferences.store);
        QVERIFY(QTest::qWaitForWindowExposed(run.window()));
        QQmlComponent component(&run.engine);
        component.setData("import QtQuick\nimport Quelmark\nPopupView { title: \"T\"; message: \"M\" }", QUrl());
        QQuickItem *content = run.item("windowContent");
        std::unique_ptr<QObject> lower(component.create());
        std::unique_ptr<QObject> upper(component.create());
        QVERIFY2(lower && upper, qPrintable(component.errorString()));
        for (QObject *popup : {lower.get(), upper.get()}) {
            qobject_cast<QQuickItem *>(popup)->setParentItem(content);
            QMetaObject::invokeMethod(popup->property("presentation").value<QObject *>(), "present");
        }
        run.window()->requestActivate();

        QTest::keyClick(run.window(), Qt::Key_Escape);
        QTRY_VERIFY(!upper->property("isShowing").toBool());
        QVERIFY(lower->property("isShowing").toBool());
        QTest::keyClick(run.window(), Qt::Key_Escape);
        QTRY_VERIFY(!lower->property("isShowing").toBool());
    }

    // The main screen is the root; a recent row opens its cover and Escape closes it again.
    void mainScreenIsTheRootAndEscapeClosesItsCovers()
    {
        TemporaryPreferences preferences;
        preferences.store->setBool(QuelmarkApp::onboardingFlagKey, true);
        AppRun run(*preferences.store);
        QVERIFY(QTest::qWaitForWindowExposed(run.window()));
        QVERIFY(run.item("mainView"));
        QVERIFY(!run.item("recentRow0"));
        run.history().add(ResultHistoryModel::created("text", "Checked text", {}));
        // Clicked only once the layout has made room for it inside the window.
        QTRY_VERIFY(run.item("recentRow0")
                    && QRectF(QPointF(), run.window()->size())
                           .contains(run.item("recentRow0")->mapRectToScene(run.item("recentRow0")->boundingRect())));
        run.click(run.item("recentRow0"));
        QVERIFY(run.mainViewModel().showResultByHistory());
        QCOMPARE(run.mainViewModel().selectedResultId(), run.history().dataset().first().idText());

        run.window()->requestActivate();
        QTest::keyClick(run.window(), Qt::Key_Escape);
        QTRY_VERIFY(!run.mainViewModel().showResultByHistory());
        QVERIFY2(run.warnings.isEmpty(), qPrintable(run.warnings.join('\n')));
    }

    // Ctrl+Return checks the text, but not while the introduction covers the main screen.
    void ctrlReturnChecksOnceTheIntroductionIsGone()
    {
        TemporaryPreferences preferences;
        AppRun run(*preferences.store);
        QVERIFY(QTest::qWaitForWindowExposed(run.window()));
        run.window()->requestActivate();
        run.mainViewModel().setText(QStringLiteral("Some text"));
        QTest::keyClick(run.window(), Qt::Key_Return, Qt::ControlModifier);
        QVERIFY(!run.mainViewModel().isRunning());

        run.notifications.post(QStringLiteral("OnboardingCompleted"));
        const nlohmann::ordered_json answer
            = {{"language", "en"}, {"corrected", "Some text."}, {"issues", nlohmann::ordered_json::array()}};
        run.server.enqueue(StandInAnswer::json(ResponsesBody::withText(QString::fromStdString(answer.dump()))));
        QSignalSpy finished(&run.mainViewModel(), &MainViewModel::checkFinished);
        QTest::keyClick(run.window(), Qt::Key_Return, Qt::ControlModifier);
        QVERIFY(run.mainViewModel().isRunning());
        QVERIFY(finished.wait(5000));
        QCOMPARE(run.server.requests().size(), 1);
        QVERIFY(run.mainViewModel().showResult());
        QCOMPARE(run.mainViewModel().text(), QStringLiteral("Some text"));
    }

    // The introduction has the keyboard and the screen reader to itself; once it is gone, typing
    // starts in the text field.
    void theIntroductionThenTheTextFieldHasTheFocus()
    {
        TemporaryPreferences preferences;
        AppRun run(*preferences.store);
        QVERIFY(QTest::qWaitForWindowExposed(run.window()));
        run.window()->requestActivate();
        QTRY_VERIFY(run.item("onboardingButton") && run.item("onboardingButton")->hasActiveFocus());
        QStringList names = run.accessibleNames();
        QVERIFY2(names.contains(QStringLiteral("Next")), qPrintable(names.join(u'|')));
        for (const char *beneath : {"Settings", "Enter Text", "Paste"})
            QVERIFY2(!names.contains(QLatin1String(beneath)), beneath);

        QTest::keyClick(run.window(), Qt::Key_Tab); // stays with the introduction
        QVERIFY(!run.item("spellCheckerEditor")->hasActiveFocus());

        run.notifications.post(QStringLiteral("OnboardingCompleted"));
        QTRY_VERIFY(run.item("spellCheckerEditor")->hasActiveFocus());
        QTest::keyClick(run.window(), Qt::Key_H);
        QTest::keyClick(run.window(), Qt::Key_I);
        QCOMPARE(run.mainViewModel().text(), QStringLiteral("hi"));
        names = run.accessibleNames();
        QVERIFY(names.contains(QStringLiteral("Settings")) && names.contains(QStringLiteral("Enter Text")));
        QVERIFY2(run.warnings.isEmpty(), qPrintable(run.warnings.join('\n')));
    }

    // Escape closes a cover while the cursor is in its text; the next click on the main screen
    // does what it says, the first time.
    void theFirstClickAfterEscapeFromACoverCounts()
    {
        TemporaryPreferences preferences;
        preferences.store->setBool(QuelmarkApp::onboardingFlagKey, true);
        AppRun run(*preferences.store);
        QVERIFY(QTest::qWaitForWindowExposed(run.window()));
        run.window()->requestActivate();
        run.history().add(ResultHistoryModel::created("text", "A checked text\nover two lines", {}));
        QTRY_VERIFY(run.item("recentRow0")
                    && QRectF(QPointF(), run.window()->size())
                           .contains(run.item("recentRow0")->mapRectToScene(run.item("recentRow0")->boundingRect())));
        run.click(run.item("recentRow0"));
        QTRY_VERIFY(run.item("resultTextField"));
        QQuickItem *body = AppRun::visualChild(run.item("resultTextField"), QStringLiteral("spellCheckerEditor"));
        QVERIFY(run.mainViewModel().showResultByHistory());
        QTRY_VERIFY2(body->isVisible() && body->mapToScene(QPointF()).y() < run.window()->height() - 40,
                     qPrintable(QStringLiteral("%1 %2").arg(body->isVisible()).arg(body->mapToScene(QPointF()).y())));
        QTest::qWait(400); // slid in
        run.click(body);
        QTRY_VERIFY(body->hasActiveFocus());

        QTest::keyClick(run.window(), Qt::Key_Escape);
        QVERIFY(!run.mainViewModel().showResultByHistory());
        QTRY_VERIFY(!run.item("resultCover")->isVisible());
        run.click(run.item("settingsButton"));
        QVERIFY(run.mainViewModel().showSettings());
        QTest::keyClick(run.window(), Qt::Key_Escape);
        QTRY_VERIFY(!run.item("settingsCover")->isVisible());
        run.click(run.item("seeAllButton"));
        QVERIFY(run.item("lastHistory")->property("seeAllTapped").toBool());
    }

    // Without a key a check stays on this computer: the result says so once, its review can teach
    // the dictionary a word, and the tools that need the model are off and say why.
    void withoutAKeyTheCheckRunsOfflineAndSaysSo()
    {
        QTemporaryDir cache;
        qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path())); // the suggestion index is cached there
        TemporaryPreferences preferences;
        preferences.store->setBool(QuelmarkApp::onboardingFlagKey, true);
        AppRun run(*preferences.store, false);
        QVERIFY(QTest::qWaitForWindowExposed(run.window()));
        run.mainViewModel().setText(QStringLiteral("The zorblat ate teh zorblat food"));
        QSignalSpy finished(&run.mainViewModel(), &MainViewModel::checkFinished);
        QVERIFY(run.mainViewModel().check());
        QVERIFY(finished.wait(30000));
        QCOMPARE(finished.first().first().toBool(), true);
        QVERIFY(run.server.requests().isEmpty());

        QTRY_VERIFY(run.item("offlineNotice") && run.item("offlineNotice")->isVisible());
        QCOMPARE(
            AppRun::visualChild(run.item("offlineNotice"), QStringLiteral("noticeMessage"))
                ->property("text")
                .toString(),
            QStringLiteral(
                "Checked offline: spelling and a few common mistakes. Add an API key in Settings for grammar, style and the tools."));
        QQuickItem *note = run.item("toolsUnavailableNote");
        QVERIFY(note && note->isVisible());
        QCOMPARE(note->property("text").toString(),
                 QStringLiteral("The text tools need an API key. Add one in Settings."));
        QVERIFY(!run.item("tool_Translate")->isEnabled());
        QVERIFY(run.item("tool_Copy")->isEnabled());

        QQuickItem *add = run.item("addToDictionaryButton");
        QVERIFY(add && add->isVisible());
        QTest::qWait(400); // slid in
        QObject *review = run.item("issueReview");
        QCOMPARE(review->property("focusedIssue").toMap().value("original").toString(), QStringLiteral("zorblat"));
        run.click(add);
        // Both appearances of the word are kept; only "teh" is left to decide.
        auto *session = review->property("session").value<QObject *>();
        QCOMPARE(session->property("pendingCount").toInt(), 1);
        QCOMPARE(review->property("focusedIssue").toMap().value("original").toString(), QStringLiteral("teh"));
        QVERIFY(PersonalDictionary(*preferences.store).words(QStringLiteral("en")).contains(QStringLiteral("zorblat")));

        run.click(AppRun::visualChild(run.item("offlineNotice"), QStringLiteral("noticeDismiss")));
        QVERIFY(run.mainViewModel().offlineNotice().isEmpty());
        QVERIFY(!run.item("offlineNotice")->isVisible());
        QVERIFY2(run.warnings.isEmpty(), qPrintable(run.warnings.join('\n')));
    }

    // The settings' offline switch keeps every check on this computer, even with a key.
    void theOfflineSwitchKeepsChecksOnThisComputer()
    {
        QTemporaryDir cache;
        qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
        TemporaryPreferences preferences;
        preferences.store->setBool(QuelmarkApp::onboardingFlagKey, true);
        AppRun run(*preferences.store);
        QVERIFY(QTest::qWaitForWindowExposed(run.window()));
        run.window()->requestActivate();
        run.mainViewModel().setShowSettings(true);
        QTRY_VERIFY(run.item("checksStayOfflineSwitch") && run.item("checksStayOfflineSwitch")->isVisible());
        QQuickItem *offlineSwitch = run.item("checksStayOfflineSwitch");
        QVERIFY(!offlineSwitch->property("checked").toBool());
        // Once the settings have slid in, the focus is on their first control.
        QTRY_VERIFY(run.window()->activeFocusItem()
                    && run.window()->activeFocusItem()->objectName() == QStringLiteral("titleViewClose"));
        offlineSwitch->forceActiveFocus();
        QTRY_VERIFY2(offlineSwitch->hasActiveFocus(), qPrintable(QDebug::toString(run.window()->activeFocusItem())));
        QTest::keyClick(run.window(), Qt::Key_Space);
        QVERIFY(offlineSwitch->property("checked").toBool());
        QCOMPARE(preferences.store->boolValue(QStringLiteral("checkOffline")), std::optional<bool>(true));
        run.mainViewModel().setShowSettings(false);

        run.mainViewModel().setText(QStringLiteral("teh end"));
        QSignalSpy finished(&run.mainViewModel(), &MainViewModel::checkFinished);
        QVERIFY(run.mainViewModel().check());
        QVERIFY(finished.wait(30000));
        QVERIFY(run.server.requests().isEmpty());
        QCOMPARE(run.history().dataset().first().steps.at(1).subProcess,
                 std::optional<QString>(QStringLiteral("Offline")));
        // Said only when the key is missing; the tools say why they are off.
        QVERIFY(run.mainViewModel().offlineNotice().isEmpty());
        QTRY_VERIFY(run.item("toolsUnavailableNote") && run.item("toolsUnavailableNote")->isVisible());
        QCOMPARE(run.item("toolsUnavailableNote")->property("text").toString(),
                 QStringLiteral("Checks stay on this computer, so the text tools are off. Turn this off in Settings."));
    }

    // A change the history file cannot take (here another program holds its write lock past the
    // wait) is said on the main screen; once it is written, the notice goes.
    void anUnsavedChangeIsSaidUntilItIsWritten()
    {
        TemporaryPreferences preferences;
        preferences.store->setBool(QuelmarkApp::onboardingFlagKey, true);
        AppRun run(*preferences.store);
        QVERIFY(QTest::qWaitForWindowExposed(run.window()));
        // Nothing to say: the banner is not even made.
        QVERIFY(!run.item("unsavedHistory"));

        sqlite3 *other = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(preferences.store->filePath()).constData(), &other), SQLITE_OK);
        QCOMPARE(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        run.history().add(ResultHistoryModel::created("text", "Checked text", {}));
        QVERIFY(!run.history().isSaved());
        QTRY_VERIFY(run.item("unsavedHistory") && run.item("unsavedHistory")->isVisible());
        QVERIFY(run.accessibleNames().join(u'|').contains(QStringLiteral("could not be saved")));

        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        run.history().refresh();
        QVERIFY(run.history().isSaved());
        QTRY_VERIFY(!run.item("unsavedHistory")->isVisible());
        QCOMPARE(run.history().load(run.history().key()).size(), 1);
    }

    // The main screen's column grows with the window up to about 75 characters of body text (plus
    // the text field's inset), measured in the body font, and is centred beyond; sheets keep to it too.
    void contentKeepsAReadableWidthOnAWideWindow()
    {
        TemporaryPreferences preferences;
        preferences.store->setBool(QuelmarkApp::onboardingFlagKey, true);
        AppRun run(*preferences.store);
        QQuickWindow *window = run.window();
        QCOMPARE(window->size(), QSize(430, 900));
        QQuickItem *column = run.item("mainColumn");
        QCOMPARE(column->width(), 430.0);

        QFont body(QStringLiteral("Noto Sans"));
        body.setPixelSize(17);
        const qreal readingWidth = std::ceil(75 * QFontMetricsF(body).averageCharWidth()) + 2 * (16 + 12);
        QVERIFY2(readingWidth > 560 && readingWidth < 900, qPrintable(QString::number(readingWidth)));

        window->resize(1200, 800);
        QTRY_COMPARE(column->width(), readingWidth);
        QCOMPARE(column->mapToScene(QPointF()).x(), (1200 - readingWidth) / 2);
        QCOMPARE(run.item("windowContent")->width(), 1200.0);

        run.history().add(ResultHistoryModel::created("text", "Checked text", {}));
        QTRY_VERIFY(run.item("seeAllButton") && run.item("seeAllButton")->isVisible());
        run.item("lastHistory")->setProperty("seeAllTapped", true);
        QTRY_VERIFY(run.item("historySheet") && run.item("historySheet")->isVisible());
        QQuickItem *sheet = run.item("historySheet");
        QQuickItem *sheetBody = run.visualChild(sheet, QStringLiteral("presentedBody"));
        QVERIFY(sheetBody);
        QCOMPARE(sheetBody->width(), readingWidth);
        QCOMPARE(sheetBody->mapToScene(QPointF()).x(), (1200 - readingWidth) / 2);
    }
};

QTEST_MAIN(AppShellTest)
#include "tst_app_shell.moc"
