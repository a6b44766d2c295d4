#pragma once

#include "platform/Clipboard.h"

#include <QString>
#include <QUrl>

#include <expected>
#include <functional>

// The ways a text leaves the app from a share sheet on the desktop: the clipboard, a file the
// user picked, or a new message in the desktop's mail client.
class TextSharer {
public:
    using UrlOpener = std::function<bool(const QUrl &)>;

    // Opens URLs with the desktop's handlers (QDesktopServices).
    static UrlOpener desktopUrlOpener();

    TextSharer(Clipboard &clipboard, UrlOpener openUrl = desktopUrlOpener());

    void copyToClipboard(const QString &text);

    // Writes the text as UTF-8, replacing the file only once everything is written.
    std::expected<void, QString> saveToFile(const QString &text, const QString &filePath) const;

    // A new message with the text as its body; false when no mail client took it.
    bool sendByMail(const QString &text) const;

    // mailto: with the text as the body, every reserved character percent-encoded.
    static QUrl mailUrl(const QString &text);

private:
    Clipboard &m_clipboard;
    UrlOpener m_openUrl;
};
