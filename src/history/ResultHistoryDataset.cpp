/*
 * Forwards each question about the list to the shared storage and keeps no entries of its own, so
 * an answer reflects the storage at the time of the call.
 */
#include "history/ResultHistoryDataset.h"

#include "history/ResultHistoryStorage.h"

qsizetype ResultHistoryDataset::size() const
{
    return m_storage->size();
}

ResultHistoryModel ResultHistoryDataset::at(qsizetype index) const
{
    if (auto entry = m_storage->entryAt(index))
        return std::move(*entry);
    // orjinal and steps stay empty here, and the row's preview stands in for the corrected text.
    const HistoryEntrySummary summary = m_storage->summaryAt(index);
    ResultHistoryModel shown;
    shown.id = summary.id;
    shown.createdOn = summary.createdOn;
    shown.corrected = summary.preview;
    return shown;
}

EntryRead ResultHistoryDataset::read(qsizetype index) const
{
    return m_storage->entryAt(index);
}

HistoryEntrySummary ResultHistoryDataset::summaryAt(qsizetype index) const
{
    return m_storage->summaryAt(index);
}

QList<HistoryEntrySummary> ResultHistoryDataset::newest(qsizetype count) const
{
    return m_storage->newestSummaries(count);
}

std::uint64_t ResultHistoryDataset::handleAt(qsizetype index) const
{
    return m_storage->handleAt(index);
}

QList<ResultHistoryModel> ResultHistoryDataset::toList() const
{
    QList<ResultHistoryModel> list;
    const qsizetype count = size();
    list.reserve(count);
    for (qsizetype i = 0; i < count; ++i)
        list.append(at(i));
    return list;
}
