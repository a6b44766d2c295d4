#pragma once

#include <QHostAddress>
#include <QObject>
#include <QUdpSocket>

// Browsing for a DNS-SD service on the local network, reduced to what the permission probe needs:
// the browser's state. The desktop's form sends one multicast DNS question for the service type
// over IPv4 (peer-to-peer: straight to the link, no server in between); being able to send it is
// "ready", a socket that cannot be opened or used is "failed".
class TamoLocalNetworkBrowser : public QObject {
    Q_OBJECT
public:
    enum class State { setup, ready, waiting, failed, cancelled };
    Q_ENUM(State)

    using QObject::QObject;
    virtual void start() = 0;

signals:
    void stateChanged(TamoLocalNetworkBrowser::State state);
};

class TamoMulticastServiceBrowser final : public TamoLocalNetworkBrowser {
    Q_OBJECT
public:
    // `serviceType` such as "_airplay._tcp", `domain` such as "local"; the question goes to the
    // multicast DNS group unless tests point it at an address of this computer.
    TamoMulticastServiceBrowser(const QString &serviceType, const QString &domain,
                                const QHostAddress &target = QHostAddress(QStringLiteral("224.0.0.251")),
                                quint16 port = 5353, QObject *parent = nullptr);

    void start() override;

    // The DNS question (PTR, class IN, unicast answer not asked for) for serviceType.domain.
    static QByteArray question(const QString &serviceType, const QString &domain);

private:
    QUdpSocket m_socket;
    const QByteArray m_question;
    const QHostAddress m_target;
    const quint16 m_port;
};
