#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <memory>

class CheckSelectionShortcut;
class DesktopRequests;
class GlobalShortcutBackend;

// What the desktop session offers an app that wants a key of its own: its window system
// (QGuiApplication::platformName()) and the session bus where the desktop's services are.
struct DesktopSession {
    QString windowSystem;
    QDBusConnection bus;

    // This process's own session.
    static DesktopSession current();
    // A session of `windowSystem` without a bus: no desktop service answers.
    static DesktopSession withoutBus(const QString &windowSystem);
};

// The Check Selection shortcut while the app runs: the combination saved in settings is held the
// way this session allows (the X server's key grab on X11, else the desktop portal's global
// shortcuts, else the user binds the command), held again whenever the user changes it and let go
// while a new one is recorded; a press becomes DesktopRequests::checkSelectionRequested.
class GlobalShortcut : public QObject {
    Q_OBJECT
public:
    GlobalShortcut(CheckSelectionShortcut &setting, DesktopRequests &requests, const DesktopSession &session,
                   QObject *parent = nullptr);
    ~GlobalShortcut() override;
    GlobalShortcut(const GlobalShortcut &) = delete;
    GlobalShortcut &operator=(const GlobalShortcut &) = delete;

    // The way this session holds keys, chosen from what it offers.
    static std::unique_ptr<GlobalShortcutBackend> backendFor(const DesktopSession &session);

private:
    void apply();

    CheckSelectionShortcut &m_setting;
    std::unique_ptr<GlobalShortcutBackend> m_backend;
};
