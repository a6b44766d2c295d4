// The Check Selection shortcut held by the desktop's global-shortcut service: against a stand-in
// of the desktop portal on a D-Bus session of the test's own (dbus-run-session), which answers
// through request objects as the portal does, reports the key it chose and sends Activated.

#include "TemporaryPreferences.h"
#include "desktop/DesktopRequests.h"
#include "desktop/GlobalShortcut.h"
#include "settings/CheckSelectionShortcut.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVirtualObject>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

namespace {

const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString shortcutsInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");

struct Shortcut {
    QString id;
    QVariantMap properties;
};

QDBusArgument &operator<<(QDBusArgument &argument, const Shortcut &shortcut)
{
    argument.beginStructure();
    argument << shortcut.id << shortcut.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, Shortcut &shortcut)
{
    argument.beginStructure();
    argument >> shortcut.id >> shortcut.properties;
    argument.endStructure();
    return argument;
}

// An a{sv} argument of a message as it arrives.
QVariantMap mapOf(const QVariant &argument)
{
    return argument.canConvert<QDBusArgument>() ? qdbus_cast<QVariantMap>(argument) : argument.toMap();
}

} // namespace

Q_DECLARE_METATYPE(Shortcut)

namespace {

// The portal's GlobalShortcuts interface as the desktop offers it, on a connection of its own
// that owns the portal's name. Each call's answer goes out as the Response signal of the request
// object named by the caller's handle token, after the call has returned.
class StandInPortal : public QDBusVirtualObject {
public:
    uint version = 1;
    // The answer to BindShortcuts: 0 bound, 1 the user said no.
    uint bindResponse = 0;
    QString chosenTrigger = QStringLiteral("Super+Shift+K");
    QList<Shortcut> bound;
    QStringList calls;
    QString session;

    StandInPortal()
        : m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("stand-in portal")))
    {
        qDBusRegisterMetaType<Shortcut>();
        qDBusRegisterMetaType<QList<Shortcut>>();
    }
    ~StandInPortal() override { QDBusConnection::disconnectFromBus(QStringLiteral("stand-in portal")); }
    StandInPortal(const StandInPortal &) = delete;
    StandInPortal &operator=(const StandInPortal &) = delete;

    bool start()
    {
        return m_bus.registerVirtualObject(portalPath, this, QDBusConnection::SubPath)
            && m_bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop"));
    }

    void sendActivated(const QString &shortcutId) const
    {
        QDBusMessage signal = QDBusMessage::createSignal(portalPath, shortcutsInterface, QStringLiteral("Activated"));
        signal << QVariant::fromValue(QDBusObjectPath(session)) << shortcutId << qulonglong(1) << QVariantMap();
        m_bus.send(signal);
    }
    void sendTriggerChanged(const QString &trigger) const
    {
        QDBusMessage signal
            = QDBusMessage::createSignal(portalPath, shortcutsInterface, QStringLiteral("ShortcutsChanged"));
        signal << QVariant::fromValue(QDBusObjectPath(session)) << QVariant::fromValue(answeredShortcuts(trigger));
        m_bus.send(signal);
    }

    QString introspect(const QString &) const override { return {}; }

    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        calls << message.member();
        const QString sender = message.service().mid(1).replace(QLatin1Char('.'), QLatin1Char('_'));
        if (message.member() == QLatin1String("Get")) {
            if (message.arguments().value(0).toString() != shortcutsInterface)
                return false;
            connection.send(message.createReply(QVariant::fromValue(QDBusVariant(version))));
        } else if (message.member() == QLatin1String("CreateSession")) {
            const QVariantMap options = mapOf(message.arguments().value(0));
            session = QStringLiteral("%1/session/%2/%3")
                          .arg(portalPath, sender, options.value(QStringLiteral("session_handle_token")).toString());
            answer(message, connection, 0, {{QStringLiteral("session_handle"), session}});
        } else if (message.member() == QLatin1String("BindShortcuts")) {
            message.arguments().value(1).value<QDBusArgument>() >> bound;
            answer(message, connection, bindResponse,
                   {{QStringLiteral("shortcuts"), QVariant::fromValue(answeredShortcuts(chosenTrigger))}});
        } else if (message.member() == QLatin1String("Close")) {
            if (message.path() == session)
                session.clear();
            connection.send(message.createReply());
        } else {
            return false;
        }
        return true;
    }

private:
    QList<Shortcut> answeredShortcuts(const QString &trigger) const
    {
        QList<Shortcut> answered;
        for (const Shortcut &shortcut : bound)
            answered.append({shortcut.id,
                             {{QStringLiteral("description"), shortcut.properties.value(QStringLiteral("description"))},
                              {QStringLiteral("trigger_description"), trigger}}});
        return answered;
    }

    void answer(const QDBusMessage &message, const QDBusConnection &connection, uint response,
                const QVariantMap &results)
    {
        const QVariantMap options = mapOf(message.arguments().constLast());
        const QString sender = message.service().mid(1).replace(QLatin1Char('.'), QLatin1Char('_'));
        const QString request = QStringLiteral("%1/request/%2/%3")
                                    .arg(portalPath, sender, options.value(QStringLiteral("handle_token")).toString());
        connection.send(message.createReply(QVariant::fromValue(QDBusObjectPath(request))));
        QDBusMessage signal = QDBusMessage::createSignal(request, QStringLiteral("org.freedesktop.portal.Request"),
                                                         QStringLiteral("Response"));
        signal << response << results;
        QTimer::singleShot(0, [bus = m_bus, signal]() mutable { bus.send(signal); });
    }

    QDBusConnection m_bus;
};

// The app's side, on the test's session bus.
struct App {
    TemporaryPreferences preferences;
    CheckSelectionShortcut shortcut{*preferences.store};
    DesktopRequests requests;
    GlobalShortcut global{shortcut, requests, DesktopSession{QStringLiteral("wayland"), QDBusConnection::sessionBus()}};
    QSignalSpy checks{&requests, &DesktopRequests::checkSelectionRequested};
};

} // namespace

class PortalGlobalShortcutsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY2(QDBusConnection::sessionBus().isConnected(), "runs in a D-Bus session of its own"); }

    // One session, the shortcut bound with our combination as the preferred key; the settings say
    // the key the desktop chose, and follow it when the desktop's settings change it. Activated for
    // our shortcut asks for a check; for another, nothing.
    void theDesktopHoldsTheShortcutAndActivatesIt()
    {
        StandInPortal portal;
        QVERIFY(portal.start());
        App app;
        QTRY_COMPARE(app.shortcut.state(), CheckSelectionShortcut::HeldByDesktop);
        QCOMPARE(portal.calls, QStringList({"Get", "CreateSession", "BindShortcuts"}));
        QCOMPARE(portal.bound.size(), 1);
        QCOMPARE(portal.bound[0].properties.value(QStringLiteral("description")).toString(),
                 QStringLiteral("Check Selection"));
        QCOMPARE(portal.bound[0].properties.value(QStringLiteral("preferred_trigger")).toString(),
                 QStringLiteral("SHIFT+LOGO+k"));
        QCOMPARE(app.shortcut.desktopTrigger(), QStringLiteral("Super+Shift+K"));
        QVERIFY(app.shortcut.stateText().contains(QStringLiteral("Super+Shift+K")));

        portal.sendActivated(portal.bound[0].id);
        QTRY_COMPARE(app.checks.count(), 1);
        // Signals arrive in order: once the later change is seen, the other shortcut's was handled.
        portal.sendActivated(QStringLiteral("someone-else"));
        portal.sendTriggerChanged(QStringLiteral("Ctrl+Alt+Q"));
        QTRY_COMPARE(app.shortcut.desktopTrigger(), QStringLiteral("Ctrl+Alt+Q"));
        QCOMPARE(app.checks.count(), 1);

        // Cleared in settings, the session closes.
        app.shortcut.clear();
        QTRY_COMPARE(app.shortcut.state(), CheckSelectionShortcut::Off);
        QTRY_VERIFY(portal.session.isEmpty());
    }

    // Without the service, with a version too old to have it, or when the user refuses the
    // binding, the settings give the command to bind in the desktop's settings.
    void withoutTheServiceTheUserBindsTheCommand_data()
    {
        QTest::addColumn<bool>("offered");
        QTest::addColumn<uint>("version");
        QTest::addColumn<uint>("bindResponse");
        QTest::newRow("no portal on the bus") << false << 1U << 0U;
        QTest::newRow("a portal without global shortcuts") << true << 0U << 0U;
        QTest::newRow("the user said no") << true << 1U << 1U;
    }
    void withoutTheServiceTheUserBindsTheCommand()
    {
        QFETCH(bool, offered);
        QFETCH(uint, version);
        QFETCH(uint, bindResponse);
        StandInPortal portal;
        portal.version = version;
        portal.bindResponse = bindResponse;
        if (offered)
            QVERIFY(portal.start());
        App app;
        QTRY_COMPARE(app.shortcut.state(), CheckSelectionShortcut::BoundInDesktopSettings);
        QTRY_VERIFY(portal.session.isEmpty());
    }
};

QTEST_GUILESS_MAIN(PortalGlobalShortcutsTest)
#include "tst_portal_global_shortcuts.moc"
