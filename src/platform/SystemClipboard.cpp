#include "platform/SystemClipboard.h"

#include <QClipboard>
#include <QGuiApplication>

QString SystemClipboard::text() const
{
    return QGuiApplication::clipboard()->text(QClipboard::Clipboard);
}

void SystemClipboard::setText(const QString &text)
{
    // Plain text only, replacing whatever the clipboard held.
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
}
