#include "WindowPresence.h"

#include "desktop/DesktopRequests.h"
#include "platform/LogCategories.h"
#include "settings/RunInBackgroundSetting.h"

#include <QGuiApplication>
#include <QQuickWindow>

#include <algorithm>

WindowPresence::WindowPresence(DesktopRequests &requests, RunInBackgroundSetting &runInBackground, QObject *parent,
                               std::function<void()> end, int idleMs)
    : QObject(parent)
    , m_requests(requests)
    , m_runInBackground(runInBackground)
    , m_end(end ? std::move(end) : [] { QCoreApplication::quit(); })
{
    m_idle.setSingleShot(true);
    m_idle.setInterval(idleMs);
    connect(&m_idle, &QTimer::timeout, this, &WindowPresence::endWhenIdle);
    connect(&requests, &DesktopRequests::activateRequested, this, &WindowPresence::present);
    // A check asked for from outside may show its own window, or only a notice; the idle time starts again.
    const auto restartIdle = [this] {
        if (m_endsWhenIdle)
            m_idle.start();
    };
    connect(&requests, &DesktopRequests::checkSelectionRequested, this, restartIdle);
    connect(&requests, &DesktopRequests::checkClipboardRequested, this, restartIdle);
    connect(&runInBackground, &RunInBackgroundSetting::changed, this, &WindowPresence::followSetting);
    connect(&m_trayHost, &TrayHost::availableChanged, this, [this] {
        m_trayHostSeen = m_trayHostSeen || m_trayHost.isAvailable();
        emit showsTrayChanged();
    });
    followSetting();
}

void WindowPresence::follow(QQuickWindow *window, bool startedHidden, bool maximized)
{
    m_window = window;
    m_showMaximized = startedHidden && maximized;
    m_endsWhenIdle = startedHidden;
    if (startedHidden)
        m_idle.start();
}

void WindowPresence::present()
{
    if (!m_window)
        return;
    qCInfo(lcDesktop, "Showing the window");
    m_endsWhenIdle = false;
    m_idle.stop();
    if (!m_window->isVisible()) {
        m_window->setVisibility(m_showMaximized ? QWindow::Maximized : QWindow::Windowed);
        m_showMaximized = false;
    } else if (m_window->windowStates() & Qt::WindowMinimized) {
        m_window->setWindowStates(m_window->windowStates() & ~Qt::WindowMinimized);
    }
    m_window->raise();
    m_window->requestActivate();
}

bool WindowPresence::showsTray() const
{
    return m_runInBackground.isOn() && m_trayHostSeen;
}

bool WindowPresence::lacksTray() const
{
    return m_runInBackground.isOn() && m_trayHost.isKnown() && !m_trayHostSeen;
}

void WindowPresence::checkSelection()
{
    m_requests.requestAction(DesktopRequests::checkSelectionAction);
}

void WindowPresence::checkClipboard()
{
    m_requests.requestAction(DesktopRequests::checkClipboardAction);
}

void WindowPresence::windowWentAway()
{
    if (m_endsWhenIdle)
        m_idle.start();
}

void WindowPresence::quit()
{
    qCInfo(lcDesktop, "Quitting");
    if (m_window)
        m_window->close();
    QCoreApplication::quit();
}

void WindowPresence::followSetting()
{
    QGuiApplication::setQuitOnLastWindowClosed(!m_runInBackground.isOn());
    // Asked only while it matters: a start with the switch off asks nothing of the session bus.
    if (m_runInBackground.isOn())
        m_trayHost.watch();
    emit showsTrayChanged();
}

void WindowPresence::endWhenIdle()
{
    if (m_runInBackground.isOn())
        return;
    const auto windows = QGuiApplication::topLevelWindows();
    if (std::any_of(windows.cbegin(), windows.cend(), [](const QWindow *window) { return window->isVisible(); })) {
        // A window is still open (the check of a selection): wait for it again, rather than for ever.
        m_idle.start();
        return;
    }
    m_end();
}
