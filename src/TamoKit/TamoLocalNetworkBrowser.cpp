/*
 * Builds one multicast DNS question when constructed and sends it from a UDP socket when started,
 * reporting the outcome through stateChanged. No answer is read, so ready means only that the
 * datagram was handed over whole.
 */
#include "TamoLocalNetworkBrowser.h"

#include <QTimer>

TamoMulticastServiceBrowser::TamoMulticastServiceBrowser(const QString &serviceType, const QString &domain,
                                                         const QHostAddress &target, quint16 port, QObject *parent)
    : TamoLocalNetworkBrowser(parent)
    , m_question(question(serviceType, domain))
    , m_target(target)
    , m_port(port)
{
}

QByteArray TamoMulticastServiceBrowser::question(const QString &serviceType, const QString &domain)
{
    // The length is given because the header contains zero bytes that would end a plain C string.
    QByteArray message("\x00\x00\x00\x00\x00\x01\x00\x00\x00\x00\x00\x00", 12); // id 0, one question
    const QStringList labels = (serviceType + u'.' + domain).split(u'.', Qt::SkipEmptyParts);
    for (const QString &label : labels) {
        // Each label follows its length byte, and DNS allows 63 bytes at most; "_airplay._tcp" in
        // "local" becomes 8 "_airplay", 4 "_tcp", 5 "local", then 0.
        const QByteArray bytes = label.toUtf8().left(63);
        message.append(char(bytes.size()));
        message.append(bytes);
    }
    message.append('\0');
    message.append("\x00\x0c\x00\x01", 4); // PTR, IN
    return message;
}

void TamoMulticastServiceBrowser::start()
{
    // States are reported after start() returns, as a browser's queue would.
    QTimer::singleShot(0, this, [this] {
        emit stateChanged(State::setup);
        if (!m_socket.bind(QHostAddress::AnyIPv4, 0)) {
            emit stateChanged(State::failed);
            return;
        }
        const qint64 sent = m_socket.writeDatagram(m_question, m_target, m_port);
        emit stateChanged(sent == m_question.size() ? State::ready : State::failed);
    });
}
