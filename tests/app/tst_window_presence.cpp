#include "WindowPresence.h"
#include "desktop/DesktopRequests.h"
#include "settings/RunInBackgroundSetting.h"

#include "TemporaryPreferences.h"

#include <QQuickWindow>
#include <QtTest>

// When an app started hidden ends: after the idle time with nothing shown, never while a window of
// its own is open, and only a whole idle time after that window has gone.
class TestWindowPresence : public QObject {
    Q_OBJECT

    static constexpr int idleMs = 50;
    TemporaryPreferences preferences;
    QTemporaryDir autostartFolder;
    DesktopRequests requests;
    RunInBackgroundSetting runInBackground{*preferences.store,
                                           AutostartEntry(autostartFolder.path(), QStringLiteral("quelmark"))};
    int ends = 0;

    std::unique_ptr<WindowPresence> presence()
    {
        return std::make_unique<WindowPresence>(
            requests, runInBackground, nullptr, [this] { ++ends; }, idleMs);
    }

private slots:
    void init() { ends = 0; }

    void hiddenStartEndsWhenIdle()
    {
        QQuickWindow main;
        const auto watched = presence();
        watched->follow(&main, true, false);
        QTRY_COMPARE(ends, 1);
    }

    void anOpenWindowHoldsTheEndUntilItHasGoneForTheIdleTime()
    {
        QQuickWindow main;
        QQuickWindow compact;
        const auto watched = presence();
        watched->follow(&main, true, false);
        compact.show();
        QTest::qWait(idleMs * 4);
        QCOMPARE(ends, 0);
        compact.hide();
        watched->windowWentAway();
        QTRY_COMPARE(ends, 1);
    }

    void aShownWindowNeverEndsTheApp()
    {
        QQuickWindow main;
        const auto watched = presence();
        watched->follow(&main, true, false);
        watched->present();
        main.hide();
        watched->windowWentAway();
        QTest::qWait(idleMs * 4);
        QCOMPARE(ends, 0);
    }
};

QTEST_MAIN(TestWindowPresence)
#include "tst_window_presence.moc"
