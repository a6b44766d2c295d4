#include "lsp/LspMessageReader.h"

#include <QList>

namespace {

const QByteArray headerEnd = QByteArrayLiteral("\r\n\r\n");
const QByteArray lengthField = QByteArrayLiteral("content-length");

} // namespace

void LspMessageReader::append(QByteArrayView bytes)
{
    m_buffer.append(bytes);
}

void LspMessageReader::skipToNextHeader(qsizetype from)
{
    m_buffer.remove(0, from);
    m_resynchronizing = true;
}

std::optional<LspMessageReader::Read> LspMessageReader::next()
{
    if (m_resynchronizing) {
        const qsizetype found = m_buffer.toLower().indexOf(lengthField);
        if (found < 0) {
            // Keep a tail that may be the start of the next field name.
            m_buffer = m_buffer.right(lengthField.size() - 1);
            return std::nullopt;
        }
        m_buffer.remove(0, found);
        m_resynchronizing = false;
    }
    if (m_bodySize < 0) {
        const qsizetype end = m_buffer.indexOf(headerEnd);
        if (end < 0) {
            if (m_buffer.size() > qsizetype(64) * 1024) { // no header is this long
                skipToNextHeader(1);
                return Read{std::nullopt, QStringLiteral("The message header has no end.")};
            }
            return std::nullopt;
        }
        std::optional<qsizetype> length;
        QString error;
        for (const QByteArray &line : m_buffer.first(end).split('\n')) {
            const QByteArray field = line.endsWith('\r') ? line.chopped(1) : line;
            const qsizetype colon = field.indexOf(':');
            if (colon <= 0) {
                error = QStringLiteral("A header line is not of the form 'Name: value'.");
                break;
            }
            if (field.first(colon).trimmed().toLower() != lengthField)
                continue; // Content-Type and any other field are not needed
            bool number = false;
            const qlonglong value = field.sliced(colon + 1).trimmed().toLongLong(&number);
            if (!number || value < 0 || value > maximumBodySize) {
                error = QStringLiteral("The Content-Length is not a size this server takes.");
                break;
            }
            length = value;
        }
        if (error.isEmpty() && !length)
            error = QStringLiteral("The message header has no Content-Length.");
        if (!error.isEmpty()) {
            skipToNextHeader(end + headerEnd.size());
            return Read{std::nullopt, error};
        }
        m_buffer.remove(0, end + headerEnd.size());
        m_bodySize = *length;
    }
    if (m_buffer.size() < m_bodySize)
        return std::nullopt;
    const QByteArray body = m_buffer.first(m_bodySize);
    m_buffer.remove(0, m_bodySize);
    m_bodySize = -1;
    try {
        return Read{nlohmann::json::parse(body.cbegin(), body.cend()), {}};
    } catch (const nlohmann::json::exception &failure) {
        return Read{std::nullopt, QStringLiteral("The message is not JSON: %1").arg(QString::fromUtf8(failure.what()))};
    }
}

QByteArray lspFramed(const nlohmann::json &message)
{
    // Text that is not UTF-8 never reaches here (every string is made from a QString), but a
    // replacement character is safer than an exception on the way out.
    const std::string body = message.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    QByteArray framed = QByteArrayLiteral("Content-Length: ") + QByteArray::number(qsizetype(body.size()))
        + QByteArrayLiteral("\r\n\r\n");
    framed.append(body.data(), qsizetype(body.size()));
    return framed;
}
