#pragma once

#include <QDBusContext>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

class DesktopRequests;

// org.freedesktop.Application on the session bus, as launchers, docks and a second start call it.
// Each call becomes a request of DesktopRequests; the window and the checks react to those.
class ApplicationBusObject : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")
public:
    using QObject::QObject;
    // Where the calls go; until it is set (the app still starting), a call is answered with an error.
    void setRequests(DesktopRequests *requests) { m_requests = requests; }

public slots:
    void Activate(const QVariantMap &platformData);
    // The entry names no file types, so no launcher opens files with it: refused with an error.
    void Open(const QStringList &uris, const QVariantMap &platformData);
    // "check-selection" or "check-clipboard"; any other name is refused with an error.
    void ActivateAction(const QString &name, const QVariantList &parameter, const QVariantMap &platformData);

private:
    bool ready();

    DesktopRequests *m_requests = nullptr;
};
