#include "DesktopSelection.h"

#include <QClipboard>
#include <QGuiApplication>

QString DesktopSelection::read(SelectionCheck::Source source)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (source == SelectionCheck::Source::selection) {
        // Only X11 (and Wayland compositors with the primary-selection protocol) keep one.
        return clipboard->supportsSelection() ? clipboard->text(QClipboard::Selection) : QString();
    }
    return clipboard->text(QClipboard::Clipboard);
}
