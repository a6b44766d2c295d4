#include "GeneralUtils.h"
#include "MainScreenContext.h"
#include "QuelmarkApp.h"
#include "TemporaryPreferences.h"
#include "platform/NotificationCenter.h"
#include "platform/RecordedStoreReview.h"
#include "assistant/OpenAIService.h"
#include "checking/MainViewModel.h"
#include "history/ResultHistoryManager.h"
#include "StandInResponsesServer.h"

#include <QNetworkAccessManager>

#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

#include <memory>

Q_IMPORT_QML_PLUGIN(QuelmarkPlugin)
Q_IMPORT_QML_PLUGIN(TamoKitPlugin)

namespace {

// One start of the app: a window over the given store, as main() builds it.
struct AppRun {
    NotificationCenter notifications;
    QTemporaryDir folder;
    RecordedStoreReview review{folder.filePath("review-requests.log")};
    QuelmarkApp app;
    GeneralUtils utils;
    ResultHistoryManager history;
    StandInResponsesServer server;
    QNetworkAccessManager session;
    OpenAIService service{QStringLiteral("test-key"), &session, server.baseURL()};
    MainViewModel mainViewModel;
    MainScreenContext mainScreen{mainViewModel, history};
    QQmlApplicationEngine engine;
    QStringList warnings;

    explicit AppRun(SqlitePreferencesStore &store)
        : app(store, notifications), utils(store, review), history(store), mainViewModel(service, history, store)
    {
        QuelmarkApp::setInstance(&app);
        GeneralUtils::setInstance(&utils);
        MainScreenContext::setInstance(&mainScreen);
        engine.addImportPath(QStringLiteral("qrc:/"));
        QObject::connect(&engine, &QQmlEngine::warnings, &engine, [this](const QList<QQmlError> &list) {
            for (const QQmlError &warning : list)
                warnings << warning.toString();
        });
        engine.load(QUrl(QStringLiteral("qrc:/Quelmark/Main.qml")));
    }

    QQuickWindow *window() const
    {
        return engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    }
    // Searches the object tree, then the visual tree (a Repeater's rows are only in the latter).
    QQuickItem *item(const char *name) const
    {
        if (auto *found = window()->findChild<QQuickItem *>(name))
            return found;
        return visualChild(window()->contentItem(), QString::fromLatin1(name));
    }
    static QQuickItem *visualChild(QQuickItem *parent, const QString &name)
    {
        for (QQuickItem *child : parent->childItems()) {
            if (child->objectName() == name)
                return child;
            if (QQuickItem *found = visualChild(child, name))
                return found;
        }
        return nullptr;
    }
    bool onboardingShown() const
    {
        QQuickItem *onboarding = item("onboarding");
        return onboarding && onboarding->isVisible() && item("onboardingLayer")->isEnabled();
    }
    void click(QQuickItem *target) const
    {
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(window(), Qt::LeftButton, {}, centre.toPoint());
    }
};

} // namespace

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
                QCOMPARE(label->property("text").toString(), page < 2 ? QStringLiteral("Next") : QStringLiteral("Get Started"));
                run.click(button);
            }
            QVERIFY(!run.app.showOnboarding());
            QCOMPARE(store.boolValue(QuelmarkApp::onboardingFlagKey), std::optional<bool>(true));
            QTRY_VERIFY(!run.item("onboarding"));
            QVERIFY2(run.warnings.isEmpty(), qPrintable(run.warnings.join('\n')));
        }
        SqlitePreferencesStore &store = preferences.reopen();
        AppRun restarted(store);
        QVERIFY(restarted.window());
        QVERIFY(!restarted.app.showOnboarding());
        QVERIFY(!restarted.item("onboarding"));
    }

    void notificationClosesTheOnboardingUntilTheNextStart()
    {
        TemporaryPreferences preferences;
        {
            SqlitePreferencesStore &store = *preferences.store;
            AppRun run(store);
            QVERIFY(QTest::qWaitForWindowExposed(run.window()));
            QVERIFY(run.onboardingShown());
            NotificationCenter::defaultCenter().post(QStringLiteral("OnboardingCompleted")); // not this run's centre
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
            popup->setProperty("isShowing", true);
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
        run.history.add(ResultHistoryModel::created("text", "Checked text", {}));
        // Clicked only once the layout has made room for it inside the window.
        QTRY_VERIFY(run.item("recentRow0")
                    && QRectF(QPointF(), run.window()->size()).contains(
                        run.item("recentRow0")->mapRectToScene(run.item("recentRow0")->boundingRect())));
        run.click(run.item("recentRow0"));
        QVERIFY(run.mainViewModel.showResultByHistory());
        QCOMPARE(run.mainViewModel.selectedResultId(), run.history.dataset().first().idText());

        run.window()->requestActivate();
        QTest::keyClick(run.window(), Qt::Key_Escape);
        QTRY_VERIFY(!run.mainViewModel.showResultByHistory());
        QVERIFY2(run.warnings.isEmpty(), qPrintable(run.warnings.join('\n')));
    }

    // Ctrl+Return checks the text, but not while the introduction covers the main screen.
    void ctrlReturnChecksOnceTheIntroductionIsGone()
    {
        TemporaryPreferences preferences;
        AppRun run(*preferences.store);
        QVERIFY(QTest::qWaitForWindowExposed(run.window()));
        run.window()->requestActivate();
        run.mainViewModel.setText(QStringLiteral("Some text"));
        QTest::keyClick(run.window(), Qt::Key_Return, Qt::ControlModifier);
        QVERIFY(!run.mainViewModel.isRunning());

        run.notifications.post(QStringLiteral("OnboardingCompleted"));
        const nlohmann::ordered_json answer = {{"language", "en"}, {"corrected", "Some text."}, {"issues", nlohmann::ordered_json::array()}};
        run.server.enqueue(StandInAnswer::json(ResponsesBody::withText(QString::fromStdString(answer.dump()))));
        QSignalSpy finished(&run.mainViewModel, &MainViewModel::checkFinished);
        QTest::keyClick(run.window(), Qt::Key_Return, Qt::ControlModifier);
        QVERIFY(run.mainViewModel.isRunning());
        QVERIFY(finished.wait(5000));
        QCOMPARE(run.server.requests().size(), 1);
        QVERIFY(run.mainViewModel.showResult());
        QCOMPARE(run.mainViewModel.text(), QStringLiteral("Some text"));
    }

    void contentKeepsAReadableWidthOnAWideWindow()
    {
        TemporaryPreferences preferences;
        preferences.store->setBool(QuelmarkApp::onboardingFlagKey, true);
        AppRun run(*preferences.store);
        QQuickWindow *window = run.window();
        QCOMPARE(window->size(), QSize(430, 900));
        QQuickItem *content = run.item("windowContent");
        QCOMPARE(content->width(), 430.0);

        window->resize(1200, 800);
        QTRY_COMPARE(content->width(), 600.0);
        QCOMPARE(content->x(), 300.0);
    }
};

QTEST_MAIN(AppShellTest)
#include "tst_app_shell.moc"
