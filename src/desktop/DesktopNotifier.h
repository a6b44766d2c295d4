#pragma once

#include <QString>

// A short message through the desktop's notification server.
class DesktopNotifier {
public:
    virtual ~DesktopNotifier() = default;
    // False when no notification server took it.
    virtual bool notify(const QString &summary, const QString &body) = 0;
};

// org.freedesktop.Notifications on the session bus.
class SessionBusNotifier : public DesktopNotifier {
public:
    bool notify(const QString &summary, const QString &body) override;
};
