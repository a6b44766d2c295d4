#include "lsp/LspDocument.h"

#include <algorithm>

namespace {

qsizetype utf8Length(QChar unit, QChar next)
{
    const char16_t code = unit.unicode();
    if (code < 0x80)
        return 1;
    if (code < 0x800)
        return 2;
    if (QChar::isHighSurrogate(code) && QChar::isLowSurrogate(next.unicode()))
        return 4; // the pair together; its low half then counts nothing
    if (QChar::isLowSurrogate(code))
        return 0;
    return 3;
}

} // namespace

LspDocument::LspDocument(QString text, int version)
    : m_text(std::move(text))
    , m_version(version)
{
    indexLines();
}

void LspDocument::indexLines()
{
    m_lineStarts.clear();
    m_lineStarts.append(0);
    const QChar *units = m_text.constData();
    const qsizetype size = m_text.size();
    for (qsizetype i = 0; i < size; ++i) {
        if (units[i] == u'\n') {
            m_lineStarts.append(i + 1);
        } else if (units[i] == u'\r') {
            if (i + 1 < size && units[i + 1] == u'\n')
                ++i;
            m_lineStarts.append(i + 1);
        }
    }
}

qsizetype LspDocument::lineEnd(qsizetype line) const
{
    if (line + 1 >= m_lineStarts.size())
        return m_text.size();
    qsizetype end = m_lineStarts.at(line + 1);
    if (end > 0 && m_text.at(end - 1) == u'\n')
        --end;
    if (end > m_lineStarts.at(line) && m_text.at(end - 1) == u'\r')
        --end;
    return end;
}

qsizetype LspDocument::offsetAt(const nlohmann::json &position, PositionEncoding encoding) const
{
    const std::int64_t line = position.value("line", std::int64_t(0));
    const std::int64_t character = position.value("character", std::int64_t(0));
    if (line < 0)
        return 0;
    if (line >= m_lineStarts.size())
        return m_text.size();
    const qsizetype start = m_lineStarts.at(qsizetype(line));
    const qsizetype end = lineEnd(qsizetype(line));
    if (encoding == PositionEncoding::utf16)
        return std::clamp<qsizetype>(start + qsizetype(std::max<std::int64_t>(character, 0)), start, end);
    std::int64_t bytes = 0;
    for (qsizetype i = start; i < end; ++i) {
        const qsizetype length = utf8Length(m_text.at(i), i + 1 < end ? m_text.at(i + 1) : QChar());
        if (length == 0)
            continue;
        if (bytes + length > character)
            return i;
        bytes += length;
        if (length == 4)
            ++i;
    }
    return end;
}

nlohmann::json LspDocument::positionAt(qsizetype offset, PositionEncoding encoding) const
{
    offset = std::clamp<qsizetype>(offset, 0, m_text.size());
    const auto after = std::upper_bound(m_lineStarts.cbegin(), m_lineStarts.cend(), offset);
    const qsizetype line = qsizetype(after - m_lineStarts.cbegin()) - 1;
    const qsizetype start = m_lineStarts.at(line);
    // An offset inside a line break stands at the end of its line.
    const qsizetype at = std::min(offset, lineEnd(line));
    qsizetype character = at - start;
    if (encoding == PositionEncoding::utf8) {
        character = 0;
        for (qsizetype i = start; i < at; ++i)
            character += utf8Length(m_text.at(i), i + 1 < m_text.size() ? m_text.at(i + 1) : QChar());
    }
    return {{"line", line}, {"character", character}};
}

nlohmann::json LspDocument::rangeOf(qsizetype start, qsizetype end, PositionEncoding encoding) const
{
    return {{"start", positionAt(start, encoding)}, {"end", positionAt(end, encoding)}};
}

LspDocument::Edit LspDocument::apply(const nlohmann::json &change, PositionEncoding encoding)
{
    const QString inserted = QString::fromStdString(change.value("text", std::string()));
    Edit edit;
    if (const auto range = change.find("range"); range != change.end() && range->is_object()) {
        edit.start = offsetAt(range->value("start", nlohmann::json::object()), encoding);
        const qsizetype end = std::max(edit.start, offsetAt(range->value("end", nlohmann::json::object()), encoding));
        edit.removed = end - edit.start;
        m_text.replace(edit.start, edit.removed, inserted);
    } else {
        edit.removed = m_text.size();
        m_text = inserted;
    }
    edit.inserted = inserted.size();
    indexLines();
    return edit;
}
