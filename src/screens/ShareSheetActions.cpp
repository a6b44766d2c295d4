/*
 * Passes each share action to a TextSharer held by reference, which must outlive this object, and
 * turns the outcome of a save into a plain string for QML.
 */
#include "ShareSheetActions.h"

#include <QCoreApplication>

ShareSheetActions::ShareSheetActions(TextSharer &sharer, QObject *parent)
    : QObject(parent)
    , m_sharer(sharer)
{
}

void ShareSheetActions::copy(const QString &text)
{
    m_sharer.copyToClipboard(text);
}

QString ShareSheetActions::saveToFile(const QString &text, const QUrl &file) const
{
    // toLocalFile() gives an empty path for other URLs, so they are turned away before the sharer
    // is called.
    if (!file.isLocalFile())
        return QCoreApplication::translate("ShareSheetActions", "Only a file on this computer can be chosen.");
    const auto saved = m_sharer.saveToFile(text, file.toLocalFile());
    return saved ? QString() : saved.error();
}

bool ShareSheetActions::sendByMail(const QString &text) const
{
    return m_sharer.sendByMail(text);
}
