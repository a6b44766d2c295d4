#include "ClipboardText.h"

#include "text/Graphemes.h"
#include "platform/SystemClipboard.h"

#include <QQmlEngine>

namespace {
Clipboard *chosenClipboard = nullptr;
}

ClipboardText::ClipboardText(Clipboard &clipboard, QObject *parent) : QObject(parent), m_clipboard(clipboard) {}

QVariant ClipboardText::text(int limit) const
{
    const QString text = m_clipboard.text();
    if (text.isEmpty())
        return {};
    return Graphemes::prefix(text, limit);
}

void ClipboardText::setClipboard(Clipboard *clipboard)
{
    chosenClipboard = clipboard;
}

ClipboardText *ClipboardText::create(QQmlEngine *engine, QJSEngine *)
{
    return new ClipboardText(chosenClipboard ? *chosenClipboard : SystemClipboard::shared(), engine);
}
