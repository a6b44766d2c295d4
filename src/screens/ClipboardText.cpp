/*
 * Reads the clipboard and cuts its text to a limit, returning a map for QML or an invalid QVariant
 * when there is no text.
 */
#include "ClipboardText.h"

#include "platform/Clipboard.h"
#include "text/Graphemes.h"

#include <QVariantMap>

ClipboardText::ClipboardText(Clipboard &clipboard, QObject *parent)
    : QObject(parent)
    , m_clipboard(clipboard)
{
}

QVariant ClipboardText::read(int limit) const
{
    const QString text = m_clipboard.text();
    if (text.isEmpty())
        return {};
    return limited(text, limit);
}

QVariant ClipboardText::limited(const QString &text, int limit)
{
    const QString kept = Graphemes::prefix(text, limit);
    // With limit 3, "abcd" gives "abc" and shortened true; "abc" gives false.
    return QVariantMap{{QStringLiteral("text"), kept}, {QStringLiteral("shortened"), kept.size() < text.size()}};
}
