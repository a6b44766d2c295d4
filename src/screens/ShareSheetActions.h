#pragma once

#include "platform/TextSharer.h"

#include <QObject>
#include <QString>
#include <QUrl>

// What the share sheet can do with a text on the desktop: copy it, save it to a file the user
// picked, or hand it to the mail client; through the composition's sharer, so on its clipboard and
// its way of opening addresses.
class ShareSheetActions : public QObject {
    Q_OBJECT
public:
    explicit ShareSheetActions(TextSharer &sharer, QObject *parent = nullptr);

    Q_INVOKABLE void copy(const QString &text);
    // The empty string when the file was written, otherwise what went wrong.
    Q_INVOKABLE QString saveToFile(const QString &text, const QUrl &file) const;
    // False when no mail client took the message.
    Q_INVOKABLE bool sendByMail(const QString &text) const;

private:
    TextSharer &m_sharer;
};
