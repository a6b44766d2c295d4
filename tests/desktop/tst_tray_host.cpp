// Whether the desktop shows tray icons, as the app finds out on a session bus of the test's own:
// no panel, a panel, and a panel that comes after the app.
#include "FakeStatusNotifierWatcher.h"
#include "desktop/TrayHost.h"

#include <QDBusConnection>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

class TrayHostTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY2(QDBusConnection::sessionBus().isConnected(), "run in a D-Bus session of its own"); }

    void cleanup() { QDBusConnection::sessionBus().unregisterService(QStringLiteral("org.kde.StatusNotifierWatcher")); }

    void withoutAPanelThereIsNone()
    {
        TrayHost host;
        QVERIFY(!host.isKnown());
        host.watch();
        QTRY_VERIFY(host.isKnown());
        QVERIFY(!host.isAvailable());
    }

    void panelAlreadyThere()
    {
        FakeStatusNotifierWatcher watcher;
        QVERIFY(watcher.serve());
        TrayHost host;
        host.watch();
        QTRY_VERIFY(host.isAvailable());
        QVERIFY(host.isKnown());
    }

    void panelComingLaterIsFound()
    {
        TrayHost host;
        host.watch();
        QTRY_VERIFY(host.isKnown());
        QVERIFY(!host.isAvailable());
        auto watcher = std::make_unique<FakeStatusNotifierWatcher>();
        QVERIFY(watcher->serve());
        QTRY_VERIFY(host.isAvailable());
        // The panel going away takes the tray with it.
        QDBusConnection::sessionBus().unregisterService(QStringLiteral("org.kde.StatusNotifierWatcher"));
        QTRY_VERIFY(!host.isAvailable());
    }
};

QTEST_GUILESS_MAIN(TrayHostTest)
#include "tst_tray_host.moc"
