#pragma once

#include <QDBusServiceWatcher>
#include <QObject>

// Whether the desktop shows tray icons: a StatusNotifierWatcher on the session bus with a host
// (KDE's panel, GNOME's AppIndicator extension) registered with it. Watched once asked for, so that
// an app the session starts before its panel finds the tray once the panel comes.
class TrayHost : public QObject {
    Q_OBJECT
public:
    explicit TrayHost(QObject *parent = nullptr);

    // Starts watching (and asks at once); later calls do nothing.
    void watch();
    bool isAvailable() const { return m_available; }
    // Whether the session bus has answered (or there is none, and so no tray): until then, neither
    // a tray nor its absence is known.
    bool isKnown() const { return m_known; }

signals:
    // Also when it becomes known.
    void availableChanged();

private slots:
    void hostRegistered();

private:
    void ask();
    void setAvailable(bool available);

    QDBusServiceWatcher m_watcher;
    bool m_watching = false;
    bool m_available = false;
    bool m_known = false;
};
