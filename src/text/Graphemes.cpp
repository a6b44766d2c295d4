#include "text/Graphemes.h"

#include <QTextBoundaryFinder>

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

} // namespace Graphemes
