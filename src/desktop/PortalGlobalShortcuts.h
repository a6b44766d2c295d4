#pragma once

#include "GlobalShortcutBackend.h"

#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QVariantMap>

#include <functional>

// The combination held by the desktop itself, through the desktop portal's GlobalShortcuts service
// on the session bus: one session, one shortcut bound with our combination as its preferred key,
// and its Activated signal. The desktop has the last word on the key (it may ask the user, and its
// keyboard settings change it later), so what the settings show is the key it reports. Where the
// bus has no such service, the user binds the command in the desktop's settings instead.
class PortalGlobalShortcuts : public GlobalShortcutBackend {
    Q_OBJECT
public:
    static inline const QString shortcutId = QStringLiteral("check-selection");

    explicit PortalGlobalShortcuts(QDBusConnection bus, QObject *parent = nullptr);
    ~PortalGlobalShortcuts() override;
    PortalGlobalShortcuts(const PortalGlobalShortcuts &) = delete;
    PortalGlobalShortcuts &operator=(const PortalGlobalShortcuts &) = delete;

    void hold(const QKeySequence &combination) override;

private slots:
    void onActivated(const QDBusMessage &message);
    void onShortcutsChanged(const QDBusMessage &message);

private:
    using Answer = std::function<void(uint response, const QVariantMap &results)>;

    void askVersion();
    void createSession();
    void bind();
    void closeSession();
    // Calls `method` of the service, whose answer comes as the Response signal of a request object;
    // `answered` gets it (response 0 is success). A call that fails at once answers 2.
    void request(const QString &method, QList<QVariant> arguments, const Answer &answered);
    void reportTrigger(const QVariant &shortcuts);
    void fallBack();

    QDBusConnection m_bus;
    QKeySequence m_combination;
    // Asked once: whether the service is there at all.
    enum class Service { unknown, asking, offered, absent } m_service = Service::unknown;
    QString m_session;
    bool m_creating = false;
    bool m_bound = false;
    int m_requests = 0;
};
