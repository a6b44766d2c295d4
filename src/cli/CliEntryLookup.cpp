#include "cli/CliEntryLookup.h"

#include "history/ResultHistoryManager.h"

#include <QUuid>

std::optional<ResultHistoryModel> CliEntryLookup::find(const ResultHistoryManager &history, const QString &idText)
{
    const QUuid id = QUuid::fromString(idText.trimmed());
    if (id.isNull())
        return std::nullopt;
    for (const auto &entry : history.dataset()) {
        if (entry.id == id)
            return entry;
    }
    return std::nullopt;
}
