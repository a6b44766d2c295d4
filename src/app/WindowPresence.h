#pragma once

#include "desktop/TrayHost.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

class DesktopRequests;
class QQuickWindow;
class RunInBackgroundSetting;

// When the main window shows and when the app ends. The desktop's requests bring the window forward;
// with Run in background on, closing it leaves the app running. Started hidden (by the session, D-Bus
// activation or a check asked for from outside), the window waits for a request to show it; with
// Run in background off, an app that shows nothing for a while after its last request ends.
class WindowPresence : public QObject {
    Q_OBJECT
    // Whether the tray icon is shown: while Run in background is on, once the desktop has shown that
    // it has a tray (the icon then stays, and comes back by itself when the panel restarts).
    Q_PROPERTY(bool showsTray READ showsTray NOTIFY showsTrayChanged)
    // Run in background is on and the desktop is known to show no tray icons: closing the window
    // leaves the app running unseen.
    Q_PROPERTY(bool lacksTray READ lacksTray NOTIFY showsTrayChanged)
public:
    // How long an app started hidden, with Run in background off, stays without a window shown.
    static constexpr int hiddenIdleMs = 10000;

    // `end` ends the app (QCoreApplication::quit unless a test watches it); `idleMs`: hiddenIdleMs.
    WindowPresence(DesktopRequests &requests, RunInBackgroundSetting &runInBackground, QObject *parent = nullptr,
                   std::function<void()> end = {}, int idleMs = hiddenIdleMs);

    // `maximized`: how the window shows when it first does, after a hidden start.
    void follow(QQuickWindow *window, bool startedHidden, bool maximized);
    // Shows the window (as it was left), raises it and asks the desktop for the focus.
    Q_INVOKABLE void present();
    bool showsTray() const;
    bool lacksTray() const;

    // The tray's menu: the two checks and Open go through the desktop's requests, as from outside.
    Q_INVOKABLE void checkSelection();
    Q_INVOKABLE void checkClipboard();
    // A window of the app's own went away (the check of a selection, with its paste still to finish):
    // an app started hidden waits the whole idle time again before it ends.
    void windowWentAway();
    // Ends the app, whatever Run in background says: the window closes first, so that what closing
    // keeps (its place, the text being written) is kept as always.
    Q_INVOKABLE void quit();

signals:
    void showsTrayChanged();

private:
    void followSetting();
    void endWhenIdle();

    DesktopRequests &m_requests;
    RunInBackgroundSetting &m_runInBackground;
    QPointer<QQuickWindow> m_window;
    bool m_showMaximized = false;
    QTimer m_idle;
    // Started hidden and not shown since: the app ends when it has shown nothing for the idle time.
    bool m_endsWhenIdle = false;
    std::function<void()> m_end;
    TrayHost m_trayHost;
    bool m_trayHostSeen = false;
};
