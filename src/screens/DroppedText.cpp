#include "DroppedText.h"

#include "ClipboardText.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QStringDecoder>
#include <QVariantMap>

namespace {

QVariant failure(const QString &message)
{
    return QVariantMap{{QStringLiteral("error"), message}};
}

QVariant fromFile(const QString &path, int limit)
{
    const QString name = QFileInfo(path).fileName();
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path);
    if (!type.inherits(QStringLiteral("text/plain")))
        return failure(DroppedText::tr("“%1” is not a plain-text file.").arg(name));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failure(DroppedText::tr("“%1” could not be read.").arg(name));
    const QByteArray bytes = file.read(DroppedText::readBytes);
    const bool fileIsLonger = !file.atEnd();
    // A byte-order mark says UTF-16 or UTF-32; anything else is read as UTF-8, and must be it. The
    // decoder keeps a character cut by the end of what was read as pending, not as an error.
    QStringDecoder decoder(QStringConverter::encodingForData(bytes).value_or(QStringConverter::Utf8));
    const QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return failure(DroppedText::tr("“%1” is not in a text encoding Quelmark can read (UTF-8).").arg(name));
    if (text.isEmpty())
        return {};
    QVariantMap taken = ClipboardText::limited(text, limit).toMap();
    if (fileIsLonger)
        taken.insert(QStringLiteral("shortened"), true);
    return taken;
}

} // namespace

QVariant DroppedText::read(const QString &text, const QList<QUrl> &urls, int limit)
{
    for (const QUrl &url : urls) {
        if (url.isLocalFile())
            return fromFile(url.toLocalFile(), limit);
    }
    if (text.isEmpty())
        return {};
    return ClipboardText::limited(text, limit);
}
