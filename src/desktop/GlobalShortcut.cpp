#include "GlobalShortcut.h"

#include "DesktopRequests.h"
#include "GlobalShortcutBackend.h"
#include "PortalGlobalShortcuts.h"
#include "X11ShortcutGrab.h"
#include "settings/CheckSelectionShortcut.h"

#include <QGuiApplication>

DesktopSession DesktopSession::current()
{
    return {QGuiApplication::platformName(), QDBusConnection::sessionBus()};
}

DesktopSession DesktopSession::withoutBus(const QString &windowSystem)
{
    // A connection by a name never opened is not connected.
    return {windowSystem, QDBusConnection(QStringLiteral("quelmark-no-bus"))};
}

GlobalShortcut::GlobalShortcut(CheckSelectionShortcut &setting, DesktopRequests &requests,
                               const DesktopSession &session, QObject *parent)
    : QObject(parent)
    , m_setting(setting)
    , m_backend(backendFor(session))
{
    connect(m_backend.get(), &GlobalShortcutBackend::activated, &requests, &DesktopRequests::checkSelectionRequested);
    connect(m_backend.get(), &GlobalShortcutBackend::applied, &setting, &CheckSelectionShortcut::setState);
    connect(&setting, &CheckSelectionShortcut::sequenceChanged, this, &GlobalShortcut::apply);
    connect(&setting, &CheckSelectionShortcut::recordingChanged, this, &GlobalShortcut::apply);
    apply();
}

GlobalShortcut::~GlobalShortcut() = default;

std::unique_ptr<GlobalShortcutBackend> GlobalShortcut::backendFor(const DesktopSession &session)
{
    if (session.windowSystem == QLatin1String("xcb")) {
        if (auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr)
            return std::make_unique<X11ShortcutGrab>(x11->connection());
    }
    // Elsewhere (Wayland) only the desktop can hold a key; without its service the user binds the command.
    return std::make_unique<PortalGlobalShortcuts>(session.bus);
}

void GlobalShortcut::apply()
{
    // While the settings record a new combination, the old one must reach the recorder.
    if (m_setting.recording())
        m_backend->hold({});
    else
        m_backend->hold(m_setting.keySequence());
}
