#include "cli/CliEntryLookup.h"

#include "history/ResultHistoryManager.h"

#include <QUuid>

std::optional<ResultHistoryModel> CliEntryLookup::find(const ResultHistoryManager &history, const QString &idText)
{
    const QUuid id = QUuid::fromString(idText.trimmed());
    if (id.isNull())
        return std::nullopt;
    // Ids come from what the rows show; only the entry found is read whole.
    const ResultHistoryDataset &entries = history.dataset();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (entries.summaryAt(i).id == id)
            return entries.at(i);
    }
    return std::nullopt;
}
