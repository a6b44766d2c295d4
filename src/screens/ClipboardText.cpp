#include "ClipboardText.h"

#include "text/Graphemes.h"
#include "platform/SystemClipboard.h"

#include <QQmlEngine>
#include <QVariantMap>

namespace {
Clipboard *chosenClipboard = nullptr;
}

ClipboardText::ClipboardText(Clipboard &clipboard, QObject *parent) : QObject(parent), m_clipboard(clipboard) {}

QVariant ClipboardText::read(int limit) const
{
    const QString text = m_clipboard.text();
    if (text.isEmpty())
        return {};
    const QString kept = Graphemes::prefix(text, limit);
    return QVariantMap{{QStringLiteral("text"), kept}, {QStringLiteral("shortened"), kept.size() < text.size()}};
}

void ClipboardText::setClipboard(Clipboard *clipboard)
{
    chosenClipboard = clipboard;
}

ClipboardText *ClipboardText::create(QQmlEngine *engine, QJSEngine *)
{
    return new ClipboardText(chosenClipboard ? *chosenClipboard : SystemClipboard::shared(), engine);
}
