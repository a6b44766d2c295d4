#include "lsp/ParagraphBuilder.h"

#include <algorithm>

namespace ProseExtraction {

namespace {

bool isBlank(QChar c)
{
    return c.isSpace();
}

} // namespace

Span LineReader::next()
{
    const qsizetype start = m_next;
    qsizetype end = m_document.indexOf(QLatin1Char('\n'), start);
    if (end < 0)
        end = m_document.size();
    m_next = end + 1;
    if (end > start && m_document[end - 1] == QLatin1Char('\r') && end < m_document.size())
        --end;
    return {start, end};
}

void ProseSource::clear()
{
    m_text.clear();
    m_offsets = {0};
}

void ProseSource::appendLine(QStringView document, Span line)
{
    qsizetype start = line.start;
    qsizetype end = line.end;
    while (start < end && isBlank(document[start]))
        ++start;
    while (end > start && isBlank(document[end - 1]))
        --end;
    if (start == end)
        return;
    if (m_text.isEmpty())
        m_offsets.clear();
    else
        m_text.append(QLatin1Char('\n')); // the end sentinel becomes the joint's offset: the last line's end
    m_text.append(document.sliced(start, end - start));
    for (qsizetype at = start; at < end; ++at)
        m_offsets.append(at);
    m_offsets.append(end);
}

bool ParagraphBuilder::skipsBlank(QChar c) const
{
    if (!isBlank(c))
        return false;
    const QString &text = m_paragraph.text;
    return text.isEmpty() || (m_droppedSinceLast && isBlank(text.back()));
}

void ParagraphBuilder::copy(qsizetype index)
{
    if (m_source.isJoint(index)) {
        standIn(u" ", index, index + 1);
        return;
    }
    const QChar c = m_source.at(index);
    if (skipsBlank(c))
        return;
    const qsizetype offset = m_source.offset(index);
    QList<Paragraph::Piece> &pieces = m_paragraph.pieces;
    const qsizetype textIndex = m_paragraph.text.size();
    if (!pieces.isEmpty() && pieces.back().textIndex + pieces.back().length == textIndex
        && pieces.back().documentOffset + pieces.back().length == offset)
        ++pieces.back().length;
    else
        pieces.append({textIndex, offset, 1});
    m_paragraph.text.append(c);
    m_droppedSinceLast = false;
    m_hasLetter = m_hasLetter || c.isLetter();
}

void ParagraphBuilder::copy(qsizetype from, qsizetype to)
{
    for (qsizetype index = from; index < to; ++index)
        copy(index);
}

void ParagraphBuilder::standIn(QStringView chars, qsizetype from, qsizetype to)
{
    if (chars.size() == 1 && skipsBlank(chars.front()))
        return;
    const qsizetype start = m_source.offset(from);
    m_paragraph.standIns.append({m_paragraph.text.size(), chars.size(), start, m_source.offset(to) - start});
    m_paragraph.text.append(chars);
    m_droppedSinceLast = false;
    m_hasLetter = m_hasLetter || std::any_of(chars.cbegin(), chars.cend(), [](QChar c) { return c.isLetter(); });
}

void ParagraphBuilder::drop(qsizetype from, qsizetype to)
{
    if (from < to)
        m_droppedSinceLast = true;
}

void ParagraphBuilder::trimTrailingBlanks()
{
    QString &text = m_paragraph.text;
    QList<Paragraph::Piece> &pieces = m_paragraph.pieces;
    QList<Paragraph::StandIn> &standIns = m_paragraph.standIns;
    while (!text.isEmpty() && isBlank(text.back())) {
        const bool lastIsStandIn
            = !standIns.isEmpty() && (pieces.isEmpty() || standIns.back().textIndex > pieces.back().textIndex);
        if (lastIsStandIn) {
            text.chop(standIns.back().textLength);
            standIns.removeLast();
        } else {
            text.chop(1);
            if (--pieces.back().length == 0)
                pieces.removeLast();
        }
    }
}

Paragraph ParagraphBuilder::finish()
{
    trimTrailingBlanks();
    if (!m_hasLetter || m_paragraph.text.isEmpty())
        return {};
    const QList<Paragraph::Piece> &pieces = m_paragraph.pieces;
    const QList<Paragraph::StandIn> &standIns = m_paragraph.standIns;
    const bool startsWithPiece = !pieces.isEmpty() && pieces.front().textIndex == 0;
    m_paragraph.documentStart = startsWithPiece ? pieces.front().documentOffset : standIns.front().documentOffset;
    const bool endsWithPiece
        = !pieces.isEmpty() && (standIns.isEmpty() || pieces.back().textIndex > standIns.back().textIndex);
    m_paragraph.documentEnd = endsWithPiece ? pieces.back().documentOffset + pieces.back().length
                                            : standIns.back().documentOffset + standIns.back().documentLength;
    return std::move(m_paragraph);
}

void SourceEdits::applyTo(ParagraphBuilder &builder, qsizetype from, qsizetype to)
{
    std::stable_sort(m_edits.begin(), m_edits.end(), [](const Edit &a, const Edit &b) { return a.from < b.from; });
    qsizetype at = from;
    for (const Edit &edit : std::as_const(m_edits)) {
        if (edit.from < at || edit.to > to)
            continue; // never happens for well-formed edits; a stray one is ignored rather than overlapped
        builder.copy(at, edit.from);
        if (edit.isStandIn)
            builder.standIn(edit.chars, edit.from, edit.to);
        else
            builder.drop(edit.from, edit.to);
        at = edit.to;
    }
    builder.copy(at, to);
}

} // namespace ProseExtraction
