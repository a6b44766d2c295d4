#include "text/Graphemes.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace Graphemes {

qsizetype count(QStringView text)
{
    if (text.isEmpty())
        return 0;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.data(), text.size());
    qsizetype n = 0;
    while (finder.toNextBoundary() != -1)
        ++n;
    return n;
}

QString prefix(const QString &text, qsizetype limit)
{
    if (limit <= 0)
        return {};
    if (text.size() <= limit) // each character takes at least one UTF-16 unit
        return text;
    // The finder analyses its whole input up front, so look at a growing window instead of a
    // possibly huge text. A boundary strictly inside the window depends only on what precedes it
    // and the code point at it, so it is a boundary of the whole text too.
    for (qsizetype window = limit * 4 + 16;; window *= 2) {
        // A window ending between the halves of a surrogate pair would show the finder a lone
        // half, before which it may report a boundary the whole text does not have.
        if (window < text.size() && text.at(window - 1).isHighSurrogate() && text.at(window).isLowSurrogate())
            ++window;
        const bool whole = window >= text.size();
        const QStringView view = whole ? QStringView(text) : QStringView(text).left(window);
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, view.data(), view.size());
        qsizetype n = 0;
        qsizetype boundary = 0;
        while (n < limit && (boundary = finder.toNextBoundary()) != -1) {
            if (!whole && boundary >= view.size())
                break;
            ++n;
        }
        if (n == limit)
            return text.left(boundary);
        if (whole)
            return text;
    }
}

QString limitEdit(const QString &before, const QString &after, qsizetype limit)
{
    if (after.size() <= limit) // each character takes at least one UTF-16 unit
        return after;
    const qsizetype allowed = std::max(limit, count(before));
    const qsizetype total = count(after);
    if (total <= allowed)
        return after;
    if (allowed == limit)
        return prefix(after, limit);
    // The edit replaced before[head, before.size() - tail) by after[head, after.size() - tail).
    qsizetype head = 0;
    const qsizetype shorter = std::min(before.size(), after.size());
    while (head < shorter && before.at(head) == after.at(head))
        ++head;
    qsizetype tail = 0;
    while (tail < shorter - head && before.at(before.size() - 1 - tail) == after.at(after.size() - 1 - tail))
        ++tail;
    // Never cut inside a character: widen the inserted stretch to whole characters of `after`.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, after);
    finder.setPosition(head);
    if (!finder.isAtBoundary())
        head = std::max<qsizetype>(0, finder.toPreviousBoundary());
    qsizetype insertedEnd = after.size() - tail;
    finder.setPosition(insertedEnd);
    if (!finder.isAtBoundary())
        insertedEnd = finder.toNextBoundary();
    const QString inserted = after.mid(head, insertedEnd - head);
    const qsizetype kept = std::max<qsizetype>(0, allowed - (total - count(inserted)));
    return after.left(head) + prefix(inserted, kept) + after.mid(insertedEnd);
}

} // namespace Graphemes
