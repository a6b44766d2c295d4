#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

#include <nlohmann/json.hpp>

// Reads the messages of the Language Server Protocol's base protocol from a byte stream: a header
// part ("Content-Length: N", lines ended by CR LF, an empty line) and N bytes of JSON. A header or
// a body that cannot be read is reported once and skipped, and reading goes on with the next
// message, so one broken message never ends a session.
class LspMessageReader {
public:
    // One message read: its JSON, or why it could not be read.
    struct Read {
        std::optional<nlohmann::json> message;
        QString error;
    };

    // The largest body taken; a longer one is a framing error (a 10 MB document is far below it).
    static constexpr qsizetype maximumBodySize = 256LL * 1024 * 1024;

    void append(QByteArrayView bytes);
    // The next whole message, or nothing until more bytes arrive.
    std::optional<Read> next();

private:
    // Drops the bytes before `from`, and then everything up to the next header that could start a message.
    void skipToNextHeader(qsizetype from);

    QByteArray m_buffer;
    qsizetype m_bodySize = -1; // known once a header has been read
    bool m_resynchronizing = false;
};

// A message framed for the wire: its header and its compact UTF-8 JSON.
QByteArray lspFramed(const nlohmann::json &message);
