/*
 * Each setter ignores an unchanged value, stores a new one and has the inner highlighter run
 * again, which reads the colour and ranges back from its owner for one text block at a time.
 */
#include "MatchHighlighter.h"

#include <QTextBlock>
#include <QTextCharFormat>

MatchHighlighter::MatchHighlighter(QObject *parent)
    : QObject(parent)
{
}

void MatchHighlighter::setDocument(QQuickTextDocument *document)
{
    if (document == m_document)
        return;
    m_document = document;
    m_highlighter.setDocument(document ? document->textDocument() : nullptr);
    emit documentChanged();
}

void MatchHighlighter::setRanges(const QVariantList &ranges)
{
    if (ranges == m_ranges)
        return;
    m_ranges = ranges;
    m_highlighter.rehighlight();
    emit rangesChanged();
}

void MatchHighlighter::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    m_highlighter.rehighlight();
    emit colorChanged();
}

void MatchHighlighter::Highlighter::highlightBlock(const QString &text)
{
    QTextCharFormat marked;
    marked.setBackground(m_owner.m_color);
    marked.setFontWeight(QFont::Bold);
    const int blockStart = currentBlock().position();
    for (const QVariant &item : std::as_const(m_owner.m_ranges)) {
        const QVariantMap range = item.toMap();
        const int start = range.value(QStringLiteral("start")).toInt() - blockStart;
        const int length = range.value(QStringLiteral("length")).toInt();
        // A range may begin before this block or run past its end, so it is clipped: for a block
        // at 10 with 5 characters, a range at 8 of length 4 gives start -2, from 0 and to 2.
        const int from = std::max(0, start);
        const int to = std::min(int(text.size()), start + length);
        if (from < to)
            setFormat(from, to - from, marked);
    }
}
