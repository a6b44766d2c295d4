/*
 * Turns the bytes of a streamed answer into growing text and one final outcome. Each call to feed
 * passes its bytes to the event reader, and read applies the resulting events one at a time,
 * adding to the text or setting the outcome. Once the outcome is set it is not replaced, because
 * feed stops handing events to read. When the connection ends, the caller asks finish, which
 * reports a connection error if no terminal event came.
 */
#include "assistant/ResponseEventStream.h"

#include <nlohmann/json.hpp>

namespace {

QString stringAt(const nlohmann::json &object, const char *key)
{
    // Absent, non-string and non-object input all read as an empty string, so callers need no
    // checks of their own.
    if (!object.is_object())
        return {};
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? QString::fromStdString(found->get<std::string>()) : QString();
}

} // namespace

bool ResponseEventStream::feed(QByteArrayView bytes)
{
    bool grew = false;
    for (const ServerSentEventReader::Event &event : m_events.feed(bytes)) {
        // Tested before each event, since the terminal event and later ones can arrive in the same
        // bytes.
        if (m_outcome)
            break;
        // read must stand on the left: with grew first, the short circuit would skip the events
        // after the first one that added text.
        grew = read(event) || grew;
    }
    return grew;
}

bool ResponseEventStream::read(const ServerSentEventReader::Event &event)
{
    // Parsing without exceptions gives a discarded value for malformed data, which the next test
    // handles.
    const nlohmann::json data = nlohmann::json::parse(
        event.data.constData(), event.data.constData() + event.data.size(), nullptr, /*allow_exceptions=*/false);
    if (data.is_discarded() || !data.is_object()) {
        // The terminal events must be read; anything else unreadable is skipped like an unknown event.
        if (event.type == "response.completed" || event.type == "response.failed" || event.type == "error")
            m_outcome = std::unexpected(OpenAIError::decodingFailed(
                QStringLiteral("the event \"%1\" is not a JSON object").arg(QString::fromUtf8(event.type))));
        return false;
    }
    // The event's own type names it; the stream's event line is the fallback.
    QString type = stringAt(data, "type");
    if (type.isEmpty())
        type = QString::fromUtf8(event.type);

    if (type == u"response.output_text.delta") {
        const QString delta = stringAt(data, "delta");
        m_text += delta;
        return !delta.isEmpty();
    }
    if (type == u"response.completed") {
        const auto response = data.find("response");
        if (response == data.end() || !response->is_object()) {
            m_outcome
                = std::unexpected(OpenAIError::decodingFailed(QStringLiteral("the completed event has no response")));
            return false;
        }
        // Only the inner response object is written back to JSON, so the result has the form of a
        // body that was not streamed.
        const std::string bytes = response->dump();
        m_outcome = QByteArray(bytes.data(), qsizetype(bytes.size()));
        return false;
    }
    if (type == u"response.incomplete") {
        m_outcome = std::unexpected(OpenAIError::unknown(QStringLiteral("the answer was cut short")));
        return false;
    }
    if (type == u"response.failed") {
        const auto response = data.find("response");
        // Without an error object, a null value stands in; both strings then read as empty and
        // failureFor gives its general message.
        const nlohmann::json error = response != data.end() && response->is_object() && response->contains("error")
            ? (*response)["error"]
            : nlohmann::json();
        m_outcome = std::unexpected(failureFor(stringAt(error, "code"), stringAt(error, "message")));
        return false;
    }
    if (type == u"error") {
        m_outcome = std::unexpected(failureFor(stringAt(data, "code"), stringAt(data, "message")));
        return false;
    }
    return false;
}

ResponseEventStream::Outcome ResponseEventStream::finish() const
{
    if (m_outcome)
        return *m_outcome;
    return std::unexpected(TransportError{QNetworkReply::RemoteHostClosedError,
                                          QStringLiteral("The connection closed before the answer was complete.")});
}

ServiceFailure ResponseEventStream::failureFor(const QString &code, const QString &message)
{
    // The codes the service also answers with an HTTP status map as that status does.
    if (code == u"rate_limit_exceeded" || code == u"insufficient_quota")
        return OpenAIError::rateLimited(std::nullopt);
    if (code == u"invalid_api_key" || code == u"unauthorized")
        return OpenAIError::unauthorized();
    // An event carries no HTTP status, so 500 is supplied for the server error.
    if (code == u"server_error")
        return OpenAIError::serverError(500);
    // For other codes the service's message is preferred, then the code itself, then a fixed text.
    if (!message.isEmpty())
        return OpenAIError::unknown(message);
    return OpenAIError::unknown(code.isEmpty() ? QStringLiteral("the service reported a failure") : code);
}
