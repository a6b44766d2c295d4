// The real app, started as a user and the desktop start it, on a session bus and an X display of
// the test's own: a second start handing its request to the first, org.freedesktop.Application
// called over the bus, a check asked for with nothing running, and Run in background with its tray.
#include "FakeStatusNotifierWatcher.h"
#include "desktop/ApplicationBus.h"
#include "platform/SqlitePreferencesStore.h"
#include "settings/RunInBackgroundSetting.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <csignal>
#include <sys/types.h>

namespace {

constexpr int startTimeoutMs = 60000;

// A command's standard output, once it has ended; empty when it could not run.
QString runCommand(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
    if (!process.waitForFinished(startTimeoutMs))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

QDBusMessage callApplication(const QString &method, const QVariantList &arguments)
{
    QDBusMessage call = QDBusMessage::createMethodCall(ApplicationBus::serviceName, ApplicationBus::objectPath,
                                                       ApplicationBus::interfaceName, method);
    call.setArguments(arguments);
    return QDBusConnection::sessionBus().call(call, QDBus::Block, startTimeoutMs);
}

QString nameOwner(const QString &name)
{
    return QDBusConnection::sessionBus().interface()->serviceOwner(name).value();
}

qint64 nameOwnerPid(const QString &name)
{
    return QDBusConnection::sessionBus().interface()->servicePid(name).value();
}

// The windows the window manager lists, one title per line.
QString managedWindows()
{
    return runCommand(QStringLiteral("wmctrl"), {QStringLiteral("-l")});
}

} // namespace

class SingleInstanceTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_home;
    QProcess m_windowManager;
    // Each start of the app writes its diagnostics here; the test reads them as they come.
    QString m_logPath;

    QProcessEnvironment appEnvironment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_DATA_HOME"), m_home.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), m_home.filePath(QStringLiteral("cache")));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("QT_ACCESSIBILITY"), QStringLiteral("0"));
        // Drawn without OpenGL: Xvfb's GL is Mesa's software driver, whose JIT keeps memory that the
        // sanitizer build would report at exit, and none of this needs it.
        environment.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
        // Keeps the secret store out of it: the environment's key comes first.
        environment.insert(QStringLiteral("OPENAI_API_KEY"), QStringLiteral("test-key"));
        environment.insert(QStringLiteral("OPENAI_BASE_URL"), QStringLiteral("http://127.0.0.1:9/v1"));
        return environment;
    }

    // Every start of the test function, ended after it whatever it found.
    std::vector<std::unique_ptr<QProcess>> m_started;

    // A start of the app with these arguments; its output (and that of what it starts) goes to the log.
    QProcess *startApp(const QStringList &arguments) { return startApp(arguments, appEnvironment()); }
    QProcess *startApp(const QStringList &arguments, const QProcessEnvironment &environment)
    {
        auto &process = m_started.emplace_back(std::make_unique<QProcess>());
        process->setProcessEnvironment(environment);
        process->setStandardOutputFile(m_logPath, QIODevice::Append);
        process->setStandardErrorFile(m_logPath, QIODevice::Append);
        process->start(QStringLiteral(QUELMARK_PROGRAM), arguments);
        return process.get();
    }

    QString log() const
    {
        QFile file(m_logPath);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    int logCount(const QString &line) const { return static_cast<int>(log().count(line + QLatin1Char('\n'))); }

    // The first instance, once it answers on the bus.
    QProcess *startFirst(const QStringList &arguments = {})
    {
        QProcess *first = startApp(arguments);
        [&] { QTRY_VERIFY_WITH_TIMEOUT(!nameOwner(ApplicationBus::serviceName).isEmpty(), startTimeoutMs); }();
        return first;
    }

    // Ends an instance still running: it is no one's to keep.
    static void end(QProcess &process)
    {
        if (process.state() == QProcess::NotRunning)
            return;
        process.terminate();
        if (!process.waitForFinished(startTimeoutMs))
            process.kill();
        process.waitForFinished();
    }

    void setRunInBackground(bool on)
    {
        SqlitePreferencesStore store(m_home.filePath(QStringLiteral("data/Quelmark/Preferences.sqlite")));
        QVERIFY(store.setBool(QString::fromLatin1(RunInBackgroundSetting::preferenceKey), on));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        QVERIFY2(QDBusConnection::sessionBus().isConnected(), "the test runs in a D-Bus session of its own");
        QVERIFY2(qEnvironmentVariableIsSet("DISPLAY"), "the test runs on an X display of its own");
        m_logPath = m_home.filePath(QStringLiteral("app.log"));
        // Closing a window the way a user does goes through the window manager.
        m_windowManager.start(QStringLiteral("openbox"), {});
        QVERIFY(m_windowManager.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(runCommand(QStringLiteral("wmctrl"), {QStringLiteral("-m")}).contains("Openbox"),
                                 startTimeoutMs);
    }

    void cleanupTestCase() { end(m_windowManager); }

    void init() { QFile::remove(m_logPath); }

    // Whatever a test left running goes, the instance it may have started in the background too.
    void cleanup()
    {
        for (const auto &process : m_started)
            end(*process);
        m_started.clear();
        if (const qint64 pid = nameOwnerPid(ApplicationBus::serviceName); pid > 0)
            ::kill(static_cast<pid_t>(pid), SIGTERM);
        QTRY_VERIFY_WITH_TIMEOUT(nameOwner(ApplicationBus::serviceName).isEmpty(), startTimeoutMs);
        QDBusConnection::sessionBus().unregisterService(QStringLiteral("org.kde.StatusNotifierWatcher"));
    }

    void secondStartHandsItsRequestOver_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("arrived");
        QTest::newRow("plain start") << QStringList{} << QStringLiteral("Desktop request: activate");
        QTest::newRow("check selection") << QStringList{QStringLiteral("--check-selection")}
                                         << QStringLiteral("Desktop request: check-selection");
        QTest::newRow("check clipboard") << QStringList{QStringLiteral("--check-clipboard")}
                                         << QStringLiteral("Desktop request: check-clipboard");
    }
    void secondStartHandsItsRequestOver()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, arrived);
        QProcess *first = startFirst();
        const qint64 firstPid = first->processId();
        QCOMPARE(nameOwnerPid(ApplicationBus::serviceName), firstPid);

        QProcess *second = startApp(arguments);
        QVERIFY(second->waitForFinished(startTimeoutMs));
        QCOMPARE(second->exitStatus(), QProcess::NormalExit);
        QCOMPARE(second->exitCode(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(logCount(arrived), 1, startTimeoutMs);
        if (arguments.isEmpty())
            QTRY_COMPARE_WITH_TIMEOUT(logCount(QStringLiteral("Showing the window")), 1, startTimeoutMs);
        // The first one still runs, and still answers for the app.
        QCOMPARE(first->state(), QProcess::Running);
        QCOMPARE(nameOwnerPid(ApplicationBus::serviceName), firstPid);
    }

    void backgroundStartLeavesTheRunningOneAlone()
    {
        QProcess *first = startFirst();
        QProcess *again = startApp({QStringLiteral("--background")});
        QVERIFY(again->waitForFinished(startTimeoutMs));
        QCOMPARE(again->exitCode(), 0);
        // A request made after it arrives; the hidden start made none before it.
        QCOMPARE(callApplication(QStringLiteral("ActivateAction"),
                                 {QStringLiteral("check-clipboard"), QVariantList(), QVariantMap()})
                     .type(),
                 QDBusMessage::ReplyMessage);
        QTRY_COMPARE_WITH_TIMEOUT(logCount(QStringLiteral("Desktop request: check-clipboard")), 1, startTimeoutMs);
        QCOMPARE(logCount(QStringLiteral("Desktop request: activate")), 0);
        QCOMPARE(nameOwnerPid(ApplicationBus::serviceName), first->processId());
    }

    void applicationInterfaceOverTheBus()
    {
        QProcess *first = startFirst();
        const QVariantMap platformData{{QStringLiteral("activation-token"), QStringLiteral("token-1")}};

        const QDBusMessage known = callApplication(QStringLiteral("ActivateAction"),
                                                   {QStringLiteral("check-selection"), QVariantList(), platformData});
        QCOMPARE(known.type(), QDBusMessage::ReplyMessage);
        QTRY_COMPARE_WITH_TIMEOUT(logCount(QStringLiteral("Desktop request: check-selection")), 1, startTimeoutMs);

        const QDBusMessage unknown = callApplication(QStringLiteral("ActivateAction"),
                                                     {QStringLiteral("format-disk"), QVariantList(), QVariantMap()});
        QCOMPARE(unknown.type(), QDBusMessage::ErrorMessage);
        QCOMPARE(unknown.errorName(), QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"));
        QVERIFY(unknown.errorMessage().contains(QStringLiteral("format-disk")));

        const QDBusMessage open = callApplication(QStringLiteral("Open"),
                                                  {QStringList{QStringLiteral("file:///etc/hostname")}, QVariantMap()});
        QCOMPARE(open.type(), QDBusMessage::ErrorMessage);
        QCOMPARE(open.errorName(), QStringLiteral("org.freedesktop.DBus.Error.NotSupported"));

        // Refused calls leave the app as it was: it still answers, and nothing else was asked of it.
        QCOMPARE(callApplication(QStringLiteral("Activate"), {platformData}).type(), QDBusMessage::ReplyMessage);
        QTRY_COMPARE_WITH_TIMEOUT(logCount(QStringLiteral("Showing the window")), 1, startTimeoutMs);
        QCOMPARE(first->state(), QProcess::Running);
        // The check and the activation: the refused calls asked nothing.
        QCOMPARE(log().count(QStringLiteral("Desktop request: ")), 2);
    }

    void checkWithNothingRunningStartsTheAppHidden()
    {
        QVERIFY(nameOwner(ApplicationBus::serviceName).isEmpty());
        QProcess *client = startApp({QStringLiteral("--check-selection")});
        QVERIFY(client->waitForFinished(startTimeoutMs));
        QCOMPARE(client->exitCode(), 0);

        // The client returned once the app it started had the request; that app runs on, hidden.
        const qint64 appPid = nameOwnerPid(ApplicationBus::serviceName);
        QVERIFY(appPid > 0);
        QVERIFY(appPid != client->processId());
        QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(appPid));
        QVERIFY(commandLine.open(QIODevice::ReadOnly));
        QCOMPARE(commandLine.readAll().split('\0').value(1), QByteArray("--background"));
        QTRY_COMPARE_WITH_TIMEOUT(logCount(QStringLiteral("Desktop request: check-selection")), 1, startTimeoutMs);
        QCOMPARE(logCount(QStringLiteral("Showing the window")), 0);
        QVERIFY(!managedWindows().contains(QStringLiteral("Quelmark")));

        // Asked to, it shows its window.
        QCOMPARE(callApplication(QStringLiteral("Activate"), {QVariantMap()}).type(), QDBusMessage::ReplyMessage);
        QTRY_VERIFY_WITH_TIMEOUT(managedWindows().contains(QStringLiteral("Quelmark")), startTimeoutMs);
    }

    // Started hidden with Run in background off, and asked nothing that shows a window: it goes by
    // itself, rather than stay in the session unseen.
    void hiddenStartWithNothingShownEnds()
    {
        QProcess *app = startFirst({QStringLiteral("--background")});
        QCOMPARE(callApplication(QStringLiteral("ActivateAction"),
                                 {QStringLiteral("check-clipboard"), QVariantList(), QVariantMap()})
                     .type(),
                 QDBusMessage::ReplyMessage);
        QVERIFY(app->waitForFinished(startTimeoutMs));
        QVERIFY2(app->exitStatus() == QProcess::NormalExit && app->exitCode() == 0, qPrintable(log()));
        QCOMPARE(logCount(QStringLiteral("Desktop request: check-clipboard")), 1);
        QCOMPARE(logCount(QStringLiteral("Showing the window")), 0);
    }

    // No session bus: the app runs on its own, says so, and a check asked for on its command line
    // is its own to make; started hidden for it, it ends by itself as with a bus.
    void withoutASessionBusTheAppRunsOnItsOwn()
    {
        QProcessEnvironment environment = appEnvironment();
        environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        // No display either, so that no bus is started for the display on the app's behalf.
        environment.remove(QStringLiteral("DISPLAY"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QProcess *app = startApp({QStringLiteral("--check-clipboard")}, environment);
        QVERIFY(app->waitForFinished(startTimeoutMs));
        QVERIFY2(app->exitStatus() == QProcess::NormalExit && app->exitCode() == 0, qPrintable(log()));
        QVERIFY2(log().contains(QStringLiteral("quelmark: no session bus (")), qPrintable(log()));
        QCOMPARE(logCount(QStringLiteral("Desktop request: check-clipboard")), 1);
        QVERIFY(nameOwner(ApplicationBus::serviceName).isEmpty());
    }

    void closingTheWindow_data()
    {
        QTest::addColumn<bool>("runInBackground");
        QTest::addColumn<bool>("panelFirst");
        QTest::newRow("run in background off") << false << true;
        QTest::newRow("run in background on") << true << true;
        // As when the session starts the app before its panel.
        QTest::newRow("run in background on, panel later") << true << false;
    }
    void closingTheWindow()
    {
        QFETCH(bool, runInBackground);
        QFETCH(bool, panelFirst);
        setRunInBackground(runInBackground);
        FakeStatusNotifierWatcher watcher;
        if (panelFirst)
            QVERIFY(watcher.serve());
        QProcess *app = startFirst();
        QTRY_VERIFY_WITH_TIMEOUT(managedWindows().contains(QStringLiteral("Quelmark")), startTimeoutMs);
        if (!panelFirst)
            QVERIFY(watcher.serve());

        if (!runInBackground) {
            QVERIFY(runCommand(QStringLiteral("wmctrl"), {QStringLiteral("-c"), QStringLiteral("Quelmark")}).isEmpty());
            QVERIFY(app->waitForFinished(startTimeoutMs));
            QVERIFY2(app->exitStatus() == QProcess::NormalExit && app->exitCode() == 0, qPrintable(log()));
            QVERIFY(watcher.registrations().isEmpty());
            return;
        }

        QTRY_COMPARE_WITH_TIMEOUT(watcher.registrations().size(), 1, startTimeoutMs);
        const QStringList item = watcher.registrations().first().split(QLatin1Char(' '));
        QDBusMessage menuQuery = QDBusMessage::createMethodCall(
            item[0], item[1], QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
        menuQuery << QStringLiteral("org.kde.StatusNotifierItem") << QStringLiteral("Menu");
        const QDBusMessage menuReply = QDBusConnection::sessionBus().call(menuQuery);
        QCOMPARE(menuReply.type(), QDBusMessage::ReplyMessage);
        const QString menuPath
            = qvariant_cast<QDBusObjectPath>(qvariant_cast<QDBusVariant>(menuReply.arguments().value(0)).variant())
                  .path();
        QVERIFY(!menuPath.isEmpty());
        // Its icon is the app's, given as pixels (the tray host need not find an installed theme).
        QDBusMessage iconQuery = QDBusMessage::createMethodCall(
            item[0], item[1], QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
        iconQuery << QStringLiteral("org.kde.StatusNotifierItem") << QStringLiteral("IconPixmap");
        const QDBusMessage iconReply = QDBusConnection::sessionBus().call(iconQuery);
        QCOMPARE(iconReply.type(), QDBusMessage::ReplyMessage);
        const QDBusArgument pixmaps
            = qvariant_cast<QDBusArgument>(qvariant_cast<QDBusVariant>(iconReply.arguments().value(0)).variant());
        int iconCount = 0;
        pixmaps.beginArray();
        while (!pixmaps.atEnd()) {
            int width = 0;
            int height = 0;
            QByteArray pixels;
            pixmaps.beginStructure();
            pixmaps >> width >> height >> pixels;
            pixmaps.endStructure();
            QVERIFY(width > 0);
            QCOMPARE(pixels.size(), width * height * 4);
            ++iconCount;
        }
        pixmaps.endArray();
        QVERIFY(iconCount > 0);

        // The menu as a tray host reads it (com.canonical.dbusmenu), in order.
        const QString layout = runCommand(QStringLiteral("gdbus"),
                                          {QStringLiteral("call"), QStringLiteral("--session"), QStringLiteral("-d"),
                                           item[0], QStringLiteral("-o"), menuPath, QStringLiteral("-m"),
                                           QStringLiteral("com.canonical.dbusmenu.GetLayout"), QStringLiteral("0"),
                                           QStringLiteral("int32 -1"), QStringLiteral("@as []")});
        QStringList labels;
        QHash<QString, int> ids;
        static const QRegularExpression entry(QStringLiteral(R"(<\((\d+), \{[^}]*'label': <'([^']*)'>)"));
        for (auto match = entry.globalMatch(layout); match.hasNext();) {
            const auto found = match.next();
            labels << found.captured(2);
            ids.insert(found.captured(2), found.captured(1).toInt());
        }
        QCOMPARE(labels,
                 (QStringList{QStringLiteral("Check Selection"), QStringLiteral("Check Clipboard"),
                              QStringLiteral("Open Quelmark"), QStringLiteral("Quit")}));
        const auto click = [&](const QString &label) {
            QDBusMessage event = QDBusMessage::createMethodCall(
                item[0], menuPath, QStringLiteral("com.canonical.dbusmenu"), QStringLiteral("Event"));
            event << ids.value(label) << QStringLiteral("clicked") << QVariant::fromValue(QDBusVariant(0)) << 0u;
            return QDBusConnection::sessionBus().call(event).type();
        };

        // Closed, the window goes and the app stays, in the tray.
        QVERIFY(runCommand(QStringLiteral("wmctrl"), {QStringLiteral("-c"), QStringLiteral("Quelmark")}).isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(!managedWindows().contains(QStringLiteral("Quelmark")), startTimeoutMs);
        QCOMPARE(click(QStringLiteral("Check Clipboard")), QDBusMessage::ReplyMessage);
        QTRY_COMPARE_WITH_TIMEOUT(logCount(QStringLiteral("Desktop request: check-clipboard")), 1, startTimeoutMs);
        QCOMPARE(app->state(), QProcess::Running);
        QCOMPARE(nameOwner(item[0]).isEmpty(), false);

        QCOMPARE(click(QStringLiteral("Open Quelmark")), QDBusMessage::ReplyMessage);
        QTRY_VERIFY_WITH_TIMEOUT(managedWindows().contains(QStringLiteral("Quelmark")), startTimeoutMs);

        click(QStringLiteral("Quit"));
        QVERIFY(app->waitForFinished(startTimeoutMs));
        QVERIFY2(app->exitStatus() == QProcess::NormalExit && app->exitCode() == 0, qPrintable(log()));
    }

    // A desktop without a tray: closed, the window goes and the app stays, for the shortcut and the
    // entry's actions; starting it again brings the window back.
    void closingTheWindowWithoutATray()
    {
        setRunInBackground(true);
        QProcess *app = startFirst();
        QTRY_VERIFY_WITH_TIMEOUT(managedWindows().contains(QStringLiteral("Quelmark")), startTimeoutMs);
        QVERIFY(runCommand(QStringLiteral("wmctrl"), {QStringLiteral("-c"), QStringLiteral("Quelmark")}).isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(!managedWindows().contains(QStringLiteral("Quelmark")), startTimeoutMs);

        QProcess *again = startApp({});
        QVERIFY(again->waitForFinished(startTimeoutMs));
        QCOMPARE(again->exitCode(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(managedWindows().contains(QStringLiteral("Quelmark")), startTimeoutMs);
        QCOMPARE(nameOwnerPid(ApplicationBus::serviceName), app->processId());
        // Without a tray to show it in, no icon was tried (which would only have reported a failure).
        QVERIFY2(!log().contains(QStringLiteral("SystemTrayIcon")), qPrintable(log()));
    }
};

QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "tst_single_instance.moc"
