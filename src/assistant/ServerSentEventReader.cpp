/*
 * Reads the stream byte by byte, collecting a line in m_line and passing it to takeLine at each
 * line end. takeLine stores the event's fields and emits the event at a blank line. All progress
 * lives in members, so one reader must serve one stream from its start.
 */
#include "assistant/ServerSentEventReader.h"

QList<ServerSentEventReader::Event> ServerSentEventReader::feed(QByteArrayView bytes)
{
    QList<Event> events;
    for (const char byte : bytes) {
        if (m_afterCarriageReturn) {
            m_afterCarriageReturn = false;
            if (byte == '\n')
                continue; // the LF of a CR LF
        }
        if (byte == '\r' || byte == '\n') {
            m_afterCarriageReturn = byte == '\r';
            takeLine(events);
            continue;
        }
        m_line.append(byte);
        // The mark is tested once three bytes are held, even if they came in separate reads.
        if (m_atStart && m_line.size() == 3) {
            m_atStart = false;
            if (m_line == "\xEF\xBB\xBF")
                m_line.clear();
        }
    }
    return events;
}

void ServerSentEventReader::takeLine(QList<Event> &events)
{
    m_atStart = false;
    const QByteArray line = std::exchange(m_line, QByteArray());
    if (line.isEmpty()) {
        if (m_hasData)
            events.append({m_type.isEmpty() ? QByteArray("message") : m_type, m_data});
        m_type.clear();
        m_data.clear();
        m_hasData = false;
        return;
    }
    if (line.startsWith(':'))
        return;
    const qsizetype colon = line.indexOf(':');
    const QByteArrayView field = colon < 0 ? QByteArrayView(line) : QByteArrayView(line).first(colon);
    QByteArrayView value = colon < 0 ? QByteArrayView() : QByteArrayView(line).sliced(colon + 1);
    if (value.startsWith(' '))
        value = value.sliced(1);
    if (field == "event") {
        m_type = value.toByteArray();
    } else if (field == "data") {
        // The flag, not the buffer's size, marks earlier data: an empty "data" line followed by
        // "data: b" gives a line feed and then "b".
        if (m_hasData)
            m_data.append('\n');
        m_data.append(value);
        m_hasData = true;
    }
}
