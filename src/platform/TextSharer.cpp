/*
 * Hands a text to the clipboard, a file or a mail client. The URL opener is passed in, so the mail
 * path depends only on the bool it returns, while saving reports its failure as a message.
 */
#include "platform/TextSharer.h"
#include "platform/LogCategories.h"

#include <QDebug>
#include <QDesktopServices>
#include <QSaveFile>

TextSharer::UrlOpener TextSharer::desktopUrlOpener()
{
    return [](const QUrl &url) { return QDesktopServices::openUrl(url); };
}

TextSharer::TextSharer(Clipboard &clipboard, UrlOpener openUrl)
    : m_clipboard(clipboard)
    , m_openUrl(std::move(openUrl))
{
}

void TextSharer::copyToClipboard(const QString &text)
{
    m_clipboard.setText(text);
}

std::expected<void, QString> TextSharer::saveToFile(const QString &text, const QString &filePath) const
{
    if (filePath.isEmpty())
        return std::unexpected(QStringLiteral("No file was chosen."));
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly))
        return std::unexpected(file.errorString());
    const QByteArray utf8 = text.toUtf8();
    // Commit runs only after a complete write. On a short write the QSaveFile is destroyed
    // uncommitted, which discards its temporary file and leaves the existing target untouched.
    if (file.write(utf8) != utf8.size() || !file.commit())
        return std::unexpected(file.errorString());
    return {};
}

bool TextSharer::sendByMail(const QString &text) const
{
    if (m_openUrl(mailUrl(text)))
        return true;
    qCInfo(lcPlatform).noquote() << "Share: no mail client accepted the message.";
    return false;
}

// For example, "a+b&c" becomes "mailto:?body=a%2Bb%26c".
QUrl TextSharer::mailUrl(const QString &text)
{
    // '+' and '&' must not survive unencoded: mail clients read them as space and separator.
    return QUrl::fromEncoded("mailto:?body=" + QUrl::toPercentEncoding(text), QUrl::StrictMode);
}
