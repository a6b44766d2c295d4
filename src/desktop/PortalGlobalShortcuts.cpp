#include "PortalGlobalShortcuts.h"

#include "PortalRequest.h"
#include "ShortcutKeys.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString shortcutsInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
const QString requestInterface = QStringLiteral("org.freedesktop.portal.Request");
constexpr uint callFailed = 2;

// One shortcut as the service takes and gives it: its id and its properties.
struct PortalShortcut {
    QString id;
    QVariantMap properties;
};

QDBusArgument &operator<<(QDBusArgument &argument, const PortalShortcut &shortcut)
{
    argument.beginStructure();
    argument << shortcut.id << shortcut.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, PortalShortcut &shortcut)
{
    argument.beginStructure();
    argument >> shortcut.id >> shortcut.properties;
    argument.endStructure();
    return argument;
}

using PortalShortcuts = QList<PortalShortcut>;

// The part of the request object's path the service takes from our name on the bus.
QString senderPart(const QDBusConnection &bus)
{
    QString name = bus.baseService();
    if (name.startsWith(QLatin1Char(':')))
        name.remove(0, 1);
    return name.replace(QLatin1Char('.'), QLatin1Char('_'));
}

} // namespace

Q_DECLARE_METATYPE(PortalShortcut)

PortalGlobalShortcuts::PortalGlobalShortcuts(QDBusConnection bus, QObject *parent)
    : GlobalShortcutBackend(parent)
    , m_bus(std::move(bus))
{
    qDBusRegisterMetaType<PortalShortcut>();
    qDBusRegisterMetaType<PortalShortcuts>();
    m_bus.connect(portalService, portalPath, shortcutsInterface, QStringLiteral("Activated"), this,
                  SLOT(onActivated(QDBusMessage)));
    m_bus.connect(portalService, portalPath, shortcutsInterface, QStringLiteral("ShortcutsChanged"), this,
                  SLOT(onShortcutsChanged(QDBusMessage)));
}

PortalGlobalShortcuts::~PortalGlobalShortcuts()
{
    closeSession();
}

void PortalGlobalShortcuts::hold(const QKeySequence &combination)
{
    m_combination = combination;
    switch (m_service) {
    case Service::unknown:
        askVersion();
        return;
    case Service::asking:
        return;
    case Service::absent:
        fallBack();
        return;
    case Service::offered:
        break;
    }
    if (combination.isEmpty()) {
        closeSession();
        emit applied(CheckSelectionShortcut::Off);
        return;
    }
    // The desktop keeps the key of a bound shortcut and changes it in its own settings; a session
    // binds its shortcuts once.
    if (m_session.isEmpty())
        createSession();
}

void PortalGlobalShortcuts::askVersion()
{
    if (!m_bus.isConnected()) {
        m_service = Service::absent;
        fallBack();
        return;
    }
    m_service = Service::asking;
    QDBusMessage get = QDBusMessage::createMethodCall(
        portalService, portalPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << shortcutsInterface << QStringLiteral("version");
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(get), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher] {
        watcher->deleteLater();
        const QDBusPendingReply<QDBusVariant> reply = *watcher;
        const uint version = reply.isError() ? 0 : reply.value().variant().toUInt();
        m_service = version >= 1 ? Service::offered : Service::absent;
        hold(m_combination);
    });
}

void PortalGlobalShortcuts::createSession()
{
    if (m_creating)
        return;
    m_creating = true;
    const QVariantMap options{{QStringLiteral("session_handle_token"), QStringLiteral("quelmark")}};
    request(QStringLiteral("CreateSession"), {options}, [this](uint response, const QVariantMap &results) {
        m_creating = false;
        // A string in the interface's description; some services send an object path.
        const QVariant handle = results.value(QStringLiteral("session_handle"));
        m_session = response != 0                                 ? QString()
            : handle.userType() == qMetaTypeId<QDBusObjectPath>() ? handle.value<QDBusObjectPath>().path()
                                                                  : handle.toString();
        if (m_session.isEmpty()) {
            fallBack();
            return;
        }
        if (m_combination.isEmpty())
            closeSession();
        else
            bind();
    });
}

void PortalGlobalShortcuts::bind()
{
    QVariantMap properties{{QStringLiteral("description"), tr("Check Selection")}};
    if (const QString trigger = ShortcutKeys::triggerText(m_combination[0]); !trigger.isEmpty())
        properties.insert(QStringLiteral("preferred_trigger"), trigger);
    const PortalShortcuts shortcuts{{shortcutId, properties}};
    request(QStringLiteral("BindShortcuts"),
            {QVariant::fromValue(QDBusObjectPath(m_session)), QVariant::fromValue(shortcuts), QString(), QVariantMap()},
            [this](uint response, const QVariantMap &results) {
                if (response != 0) {
                    // Refused (the user said no in the desktop's dialog) or failed.
                    closeSession();
                    fallBack();
                    return;
                }
                m_bound = true;
                reportTrigger(results.value(QStringLiteral("shortcuts")));
            });
}

void PortalGlobalShortcuts::closeSession()
{
    if (m_session.isEmpty())
        return;
    m_bus.asyncCall(QDBusMessage::createMethodCall(
        portalService, m_session, QStringLiteral("org.freedesktop.portal.Session"), QStringLiteral("Close")));
    m_session.clear();
    m_bound = false;
}

void PortalGlobalShortcuts::request(const QString &method, QList<QVariant> arguments, const Answer &answered)
{
    const QString token = QStringLiteral("quelmark%1").arg(++m_requests);
    QVariantMap options = arguments.takeLast().toMap();
    options.insert(QStringLiteral("handle_token"), token);
    arguments.append(options);
    // Listened for before the call, so that an answer sent at once is not missed.
    const QString path = QStringLiteral("%1/request/%2/%3").arg(portalPath, senderPart(m_bus), token);
    auto *listener = new PortalRequest(answered, this);
    m_bus.connect(portalService, path, requestInterface, QStringLiteral("Response"), listener,
                  SLOT(respond(uint, QVariantMap)));
    QDBusMessage call = QDBusMessage::createMethodCall(portalService, portalPath, shortcutsInterface, method);
    call.setArguments(arguments);
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, listener, [watcher, listener] {
        watcher->deleteLater();
        if (watcher->isError())
            listener->respond(callFailed, {});
    });
}

void PortalGlobalShortcuts::reportTrigger(const QVariant &shortcuts)
{
    PortalShortcuts list;
    if (shortcuts.canConvert<QDBusArgument>())
        shortcuts.value<QDBusArgument>() >> list;
    else
        list = shortcuts.value<PortalShortcuts>();
    for (const PortalShortcut &shortcut : std::as_const(list)) {
        if (shortcut.id == shortcutId) {
            emit applied(CheckSelectionShortcut::HeldByDesktop,
                         shortcut.properties.value(QStringLiteral("trigger_description")).toString());
            return;
        }
    }
    emit applied(CheckSelectionShortcut::HeldByDesktop);
}

void PortalGlobalShortcuts::fallBack()
{
    emit applied(m_combination.isEmpty() && m_service == Service::offered
                     ? CheckSelectionShortcut::Off
                     : CheckSelectionShortcut::BoundInDesktopSettings);
}

void PortalGlobalShortcuts::onActivated(const QDBusMessage &message)
{
    // The session, the shortcut's id, a time stamp and options.
    const QList<QVariant> arguments = message.arguments();
    if (m_bound && arguments.size() >= 2 && arguments[0].value<QDBusObjectPath>().path() == m_session
        && arguments[1].toString() == shortcutId)
        emit activated();
}

void PortalGlobalShortcuts::onShortcutsChanged(const QDBusMessage &message)
{
    const QList<QVariant> arguments = message.arguments();
    if (m_bound && arguments.size() == 2 && arguments[0].value<QDBusObjectPath>().path() == m_session)
        reportTrigger(arguments[1]);
}
