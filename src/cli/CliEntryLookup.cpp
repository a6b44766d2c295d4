/*
 * Turns the id a user typed into a stored entry, and a failed read into a message and an exit
 * code, so that commands taking an entry id answer a bad id and a damaged entry alike.
 */
#include "cli/CliEntryLookup.h"

#include "cli/CliCommands.h"
#include "cli/CliOutput.h"

#include "history/ResultHistoryManager.h"

#include <QUuid>

EntryRead CliEntryLookup::find(ResultHistoryManager &history, const QString &idText)
{
    const QUuid id = QUuid::fromString(idText.trimmed());
    // Text that does not parse gives a null id, which is answered here without asking the history.
    if (id.isNull())
        return std::unexpected(EntryReadFailure::missing);
    // Found by its id, not by reading the history from the front.
    return history.entryWithId(id);
}

int CliEntryLookup::reportUnusable(const QString &command, const QString &idText, EntryReadFailure failure)
{
    if (failure == EntryReadFailure::unreadable) {
        CliOutput::err() << "quelmark-cli " << command << ": the history entry '" << idText
                         << "' could not be read; it is kept as it was stored and nothing was changed\n";
        return CliCommands::notRecorded;
    }
    CliOutput::err() << "quelmark-cli " << command << ": no history entry with the id '" << idText << "'\n";
    return CliCommands::usageError;
}
