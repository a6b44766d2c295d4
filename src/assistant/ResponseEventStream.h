#pragma once

#include "assistant/OpenAIError.h"
#include "assistant/ServerSentEventReader.h"

#include <QByteArray>
#include <QString>

#include <expected>
#include <optional>

// Reads a streamed answer of the Responses API: the answer's text grows by each
// "response.output_text.delta"; one terminal event ends it. "response.completed" carries the
// whole response, which the caller reads exactly as an answer that was not streamed;
// "response.incomplete", "response.failed" and "error" are failures. Other events (created, in
// progress, refusals, the parts' "done" events) change nothing; unknown ones are ignored.
class ResponseEventStream {
public:
    using Outcome = std::expected<QByteArray, ServiceFailure>; // the completed response's JSON

    // Reads the bytes that arrived; true when they added to the answer's text. Bytes after the
    // terminal event are ignored.
    bool feed(QByteArrayView bytes);

    // The answer's text so far.
    const QString &text() const { return m_text; }

    // The terminal event's outcome, once it has been read.
    const std::optional<Outcome> &outcome() const { return m_outcome; }

    // The outcome of a stream that has ended: the terminal event's, or the connection error of a
    // stream closed before one arrived.
    Outcome finish() const;

    // The failure an "error" event or a failed response's "error" object stands for.
    static ServiceFailure failureFor(const QString &code, const QString &message);

private:
    bool read(const ServerSentEventReader::Event &event);

    ServerSentEventReader m_events;
    QString m_text;
    std::optional<Outcome> m_outcome;
};
