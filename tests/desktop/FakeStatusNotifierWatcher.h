#pragma once
// A tray host on the test's session bus: it answers as org.kde.StatusNotifierWatcher with a host
// registered, as a panel of KDE (or GNOME's AppIndicator extension) does, and notes every item
// registered with it.

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QObject>
#include <QStringList>

class FakeStatusNotifierWatcher : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ isHostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ items)
public:
    // Registers it on the session bus; false when the name or the object cannot be had.
    bool serve()
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        return bus.registerObject(QStringLiteral("/StatusNotifierWatcher"), this,
                                  QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties
                                      | QDBusConnection::ExportAllSignals)
            && bus.registerService(QStringLiteral("org.kde.StatusNotifierWatcher"));
    }

    bool isHostRegistered() const { return true; }
    int protocolVersion() const { return 0; }
    QStringList items() const { return m_items; }
    // Each item as "<bus name> <object path>".
    const QStringList &registrations() const { return m_items; }

public slots:
    // An item names itself by its bus name (its object then is /StatusNotifierItem) or by its path.
    void RegisterStatusNotifierItem(const QString &service)
    {
        if (service.startsWith(QLatin1Char('/')))
            m_items.append(message().service() + QLatin1Char(' ') + service);
        else
            m_items.append(service + QStringLiteral(" /StatusNotifierItem"));
        emit StatusNotifierItemRegistered(service);
    }
    void RegisterStatusNotifierHost(const QString &) {}

signals:
    void StatusNotifierItemRegistered(const QString &service);
    void StatusNotifierHostRegistered();

private:
    QStringList m_items;
};
