/*
 * Exposes the Graphemes functions to QML as a stateless singleton; count() narrows its result to
 * the int QML uses.
 */
#include "GraphemeText.h"

#include "text/Graphemes.h"

int GraphemeText::count(const QString &text) const
{
    return int(Graphemes::count(text));
}

QString GraphemeText::prefix(const QString &text, int limit) const
{
    return Graphemes::prefix(text, limit);
}

QString GraphemeText::limitEdit(const QString &before, const QString &after, int limit) const
{
    return Graphemes::limitEdit(before, after, limit);
}
