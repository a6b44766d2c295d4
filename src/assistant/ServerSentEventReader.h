#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

// Splits a server-sent event stream (text/event-stream) into its events as bytes arrive, however
// the bytes are cut: lines end with CR LF, LF or CR (a CR at the end of one read may meet its LF in
// the next); comment lines (":" first) and fields other than "event" and "data" are skipped; the
// "data" lines of one event are joined with line feeds; a blank line ends the event. An event
// without data is dropped, as the format says. The values stay bytes (the caller decodes them).
class ServerSentEventReader {
public:
    struct Event {
        QByteArray type; // the "event" field; "message" when the event named none
        QByteArray data;
        bool operator==(const Event &) const = default;
    };

    // The events that `bytes` completed, in order.
    QList<Event> feed(QByteArrayView bytes);

    // Bytes held that belong to an event not yet ended (what a stream cut short leaves).
    bool hasPartialEvent() const { return !m_line.isEmpty() || m_hasData || !m_type.isEmpty(); }

private:
    void takeLine(QList<Event> &events);

    QByteArray m_line; // the line being read, without its end
    bool m_afterCarriageReturn = false; // the last byte read ended a line with CR
    bool m_atStart = true; // a byte order mark may come first
    QByteArray m_type;
    QByteArray m_data;
    bool m_hasData = false;
};
