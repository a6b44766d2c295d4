#include "history/ResultHistoryStorage.h"

#include "text/WordSearch.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <utility>

namespace {
// Another process writing between our read and our write is rare and brief; a few rounds of
// read-and-reapply always settle it.
constexpr int maximumWriteAttempts = 8;
// Summaries are read this many rows at a time: about a screenful of the history.
constexpr qsizetype summaryChunk = 64;

// What a row shows when its element can no longer be read (deleted or damaged meanwhile).
const HistoryEntrySummary unreadableSummary{};
} // namespace

ResultHistoryStorage::ResultHistoryStorage(RevisionedListStore &store, QString key)
    : m_store(store)
    , m_key(std::move(key))
{
}

ResultHistoryStorage::Row ResultHistoryStorage::unsavedRow(const ResultHistoryModel &entry)
{
    Row row;
    row.handle = m_nextHandle++;
    row.summary = HistoryEntrySummary::of(entry);
    row.unsaved = entry;
    return row;
}

std::optional<ResultHistoryStorage::Row> ResultHistoryStorage::rowFrom(const BlobListRow &stored)
{
    Row row;
    row.handle = m_nextHandle++;
    row.rowId = stored.rowId;
    row.revision = stored.revision;
    if (stored.blob) {
        // Only elements without a summary come with their blob: check them now, so that an
        // element that is not an entry never takes a position in the list.
        const auto entry = ResultHistoryModel::decoded(*stored.blob);
        if (!entry) {
            m_unlisted.insert(stored.rowId);
            return std::nullopt;
        }
        row.summary = HistoryEntrySummary::of(*entry);
    }
    return row;
}

void ResultHistoryStorage::ensureLoaded()
{
    if (m_loaded)
        return;
    m_loaded = true;
    m_rows.clear();
    m_unlisted.clear();
    m_removed.clear();
    m_changes.clear();
    m_revision = 0;
    const auto snapshot
        = m_store.blobListSnapshot(m_key, 0, RevisionedListStore::SnapshotValues::blobsWithoutCompanion);
    if (!snapshot)
        return;
    m_rows.reserve(snapshot->rows.size());
    for (const BlobListRow &stored : snapshot->rows) {
        if (auto row = rowFrom(stored))
            m_rows.append(std::move(*row));
    }
    m_revision = snapshot->revision;
}

qsizetype ResultHistoryStorage::size()
{
    ensureLoaded();
    return m_rows.size();
}

void ResultHistoryStorage::fetchSummaries(qsizetype index)
{
    // The rows around the one asked for, since a list scrolls either way.
    const qsizetype start = std::max<qsizetype>(0, index - summaryChunk / 2);
    const qsizetype end = std::min(m_rows.size(), start + summaryChunk);
    QList<std::int64_t> wanted;
    QHash<std::int64_t, qsizetype> positions;
    for (qsizetype i = start; i < end; ++i) {
        if (!m_rows[i].summary) {
            wanted.append(m_rows[i].rowId);
            positions.insert(m_rows[i].rowId, i);
        }
    }
    if (const auto companions = m_store.blobListCompanions(m_key, wanted)) {
        for (const auto &[rowId, bytes] : *companions) {
            if (auto summary = HistoryEntrySummary::decoded(bytes))
                m_rows[positions.value(rowId)].summary = std::move(*summary);
        }
    }
    // An element without a summary of this format (written by an older version) is read whole.
    for (const std::int64_t rowId : std::as_const(wanted)) {
        Row &row = m_rows[positions.value(rowId)];
        if (row.summary)
            continue;
        row.summary = unreadableSummary;
        if (const auto blob = m_store.blobListElement(m_key, rowId)) {
            if (const auto entry = ResultHistoryModel::decoded(*blob))
                row.summary = HistoryEntrySummary::of(*entry);
        }
    }
}

HistoryEntrySummary ResultHistoryStorage::summaryAt(qsizetype index)
{
    ensureLoaded();
    if (!m_rows[index].summary)
        fetchSummaries(index); // gives every row it reads a summary, the unreadable one at worst
    return m_rows[index].summary.value_or(unreadableSummary);
}

QList<HistoryEntrySummary> ResultHistoryStorage::newestSummaries(qsizetype count)
{
    if (!m_loaded) {
        if (auto head = headSummaries(count))
            return std::move(*head);
    }
    ensureLoaded();
    QList<HistoryEntrySummary> summaries;
    for (qsizetype i = 0; i < std::min(count, m_rows.size()); ++i)
        summaries.append(summaryAt(i));
    return summaries;
}

// The first summaries straight from the store. Nothing when the store cannot say, or when an
// element among them cannot be read as an entry: the whole list then decides what it holds.
std::optional<QList<HistoryEntrySummary>> ResultHistoryStorage::headSummaries(qsizetype count) const
{
    const auto ids = m_store.blobListHead(m_key, count);
    if (!ids)
        return std::nullopt;
    const auto companions = m_store.blobListCompanions(m_key, *ids);
    if (!companions)
        return std::nullopt;
    const QHash<std::int64_t, QByteArray> companionOf(companions->cbegin(), companions->cend());
    QList<HistoryEntrySummary> summaries;
    for (const std::int64_t rowId : *ids) {
        if (const auto companion = companionOf.constFind(rowId); companion != companionOf.cend()) {
            if (auto summary = HistoryEntrySummary::decoded(*companion)) {
                summaries.append(std::move(*summary));
                continue;
            }
        }
        const auto blob = m_store.blobListElement(m_key, rowId);
        if (!blob)
            return std::nullopt;
        const auto entry = ResultHistoryModel::decoded(*blob);
        if (!entry)
            return std::nullopt;
        summaries.append(HistoryEntrySummary::of(*entry));
    }
    return summaries;
}

EntryRead ResultHistoryStorage::storedEntry(std::int64_t rowId) const
{
    const auto blob = m_store.blobListElement(m_key, rowId);
    if (!blob)
        return std::unexpected(EntryReadFailure::missing);
    auto entry = ResultHistoryModel::decoded(*blob);
    if (!entry)
        return std::unexpected(EntryReadFailure::unreadable);
    for (const EntryChange &change : m_changes.value(rowId))
        change(*entry);
    return std::move(*entry);
}

EntryRead ResultHistoryStorage::entryAt(qsizetype index)
{
    ensureLoaded();
    const Row &row = m_rows[index];
    if (row.unsaved)
        return *row.unsaved;
    return storedEntry(row.rowId);
}

std::optional<std::int64_t> ResultHistoryStorage::lookUp(const QUuid &id) const
{
    const auto found = m_store.blobListFindByCompanion(m_key, HistoryEntrySummary::encodedStart(id));
    if (!found)
        return std::nullopt;
    for (const std::int64_t rowId : *found) {
        if (!m_removed.contains(rowId)) // removed here, not written yet
            return rowId;
    }
    return std::nullopt;
}

EntryRead ResultHistoryStorage::entryWithId(const QUuid &id)
{
    // Rows not stored yet are only there after a write failed; then the list is walked anyway.
    if (!m_loaded || !hasUnsavedWork()) {
        if (const auto rowId = lookUp(id))
            return storedEntry(*rowId);
    }
    const qsizetype index = indexOf(id);
    if (index < 0)
        return std::unexpected(EntryReadFailure::missing);
    return entryAt(index);
}

qsizetype ResultHistoryStorage::indexOf(const QUuid &id)
{
    ensureLoaded();
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        if (summaryAt(i).id == id)
            return i;
    }
    return -1;
}

std::uint64_t ResultHistoryStorage::handleAt(qsizetype index)
{
    ensureLoaded();
    return m_rows[index].handle;
}

qsizetype ResultHistoryStorage::indexOfHandle(std::uint64_t handle) const
{
    const auto found
        = std::find_if(m_rows.cbegin(), m_rows.cend(), [&](const Row &row) { return row.handle == handle; });
    return found == m_rows.cend() ? -1 : found - m_rows.cbegin();
}

bool ResultHistoryStorage::insertFront(const ResultHistoryModel &entry)
{
    if (!m_loaded) {
        // Nobody has looked at the list: a new entry in front is written without reading it,
        // so adding one costs the same however long the history is.
        BlobListEdit edit;
        edit.insertions.append(
            {BlobListEdit::front, entry.encoded(), HistoryEntrySummary::of(entry).encoded(), entry.searchText()});
        if (m_store.editBlobList(m_key, std::nullopt, edit))
            return false;
        ensureLoaded();
        m_rows.prepend(unsavedRow(entry));
        m_inStep = false;
        return false;
    }
    m_rows.prepend(unsavedRow(entry));
    return commit();
}

qsizetype ResultHistoryStorage::indexOfRow(std::int64_t rowId) const
{
    const auto found = std::find_if(m_rows.cbegin(), m_rows.cend(), [&](const Row &row) { return row.rowId == rowId; });
    return found == m_rows.cend() ? -1 : found - m_rows.cbegin();
}

ResultHistoryStorage::Modified ResultHistoryStorage::modify(const QUuid &id, const EntryChange &change)
{
    Modified result{false, -1, std::unexpected(EntryReadFailure::missing)};
    std::optional<std::int64_t> rowId;
    if (!m_loaded || !hasUnsavedWork())
        rowId = lookUp(id);
    ensureLoaded();
    std::uint64_t handle = 0;
    if (rowId) {
        // Stored: the change waits as itself and is applied to the entry as stored when written.
        const EntryRead stored = storedEntry(*rowId);
        if (!stored) {
            result.entry = stored; // gone, or never to be written over
            return result;
        }
        m_changes[*rowId].append(change);
    } else {
        const qsizetype index = indexOf(id);
        if (index < 0)
            return result;
        Row &row = m_rows[index];
        handle = row.handle;
        if (row.unsaved) {
            change(*row.unsaved); // only here: nobody else has seen it
            row.summary = HistoryEntrySummary::of(*row.unsaved);
        } else {
            const EntryRead stored = storedEntry(row.rowId);
            if (!stored) {
                result.entry = stored;
                return result;
            }
            rowId = row.rowId;
            m_changes[row.rowId].append(change);
        }
    }
    result.merged = commit();
    result.index = handle != 0 ? indexOfHandle(handle) : -1;
    if (result.index < 0 && rowId)
        result.index = indexOfRow(*rowId);
    if (result.index >= 0)
        result.entry = entryAt(result.index);
    else if (rowId)
        result.entry = storedEntry(*rowId); // stored, but not among the rows this view lists
    return result;
}

bool ResultHistoryStorage::removeAt(qsizetype index)
{
    ensureLoaded();
    if (m_rows[index].rowId != 0)
        m_removed.append(m_rows[index].rowId);
    m_rows.removeAt(index);
    return commit();
}

bool ResultHistoryStorage::replaceAll(const QList<ResultHistoryModel> &list)
{
    ensureLoaded();
    for (const Row &row : std::as_const(m_rows)) {
        if (row.rowId != 0)
            m_removed.append(row.rowId);
    }
    m_rows.clear();
    for (const ResultHistoryModel &entry : list)
        m_rows.append(unsavedRow(entry));
    return commit();
}

bool ResultHistoryStorage::refresh()
{
    if (!m_loaded) {
        // Only the head was read, if anything: read the list now, and let whoever shows a part of
        // it read that again.
        ensureLoaded();
        return true;
    }
    if (hasUnsavedWork())
        return commit();
    return merge();
}

QList<qsizetype> ResultHistoryStorage::search(const QStringList &words)
{
    ensureLoaded();
    QList<qsizetype> positions;
    const WordSearch inMemory(words);
    if (inMemory.isEmpty())
        return positions;
    const auto found = m_store.blobListSearch(m_key, words);
    if (!found) {
        // A store without an index: every entry is read (never the case with the SQLite store).
        for (qsizetype i = 0; i < m_rows.size(); ++i) {
            if (const EntryRead entry = entryAt(i); entry && inMemory.matchesAll(entry->searchText()))
                positions.append(i);
        }
        return positions;
    }
    const QSet<std::int64_t> matched(found->cbegin(), found->cend());
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        const Row &row = m_rows[i];
        if (row.unsaved ? inMemory.matchesAll(row.unsaved->searchText()) : matched.contains(row.rowId))
            positions.append(i);
    }
    return positions;
}

qsizetype ResultHistoryStorage::indexWithoutSearchText(qsizetype count)
{
    const auto waiting = m_store.blobListWithoutSearchText(m_key, count);
    if (!waiting || waiting->isEmpty())
        return 0;
    QList<BlobListSearchText> texts;
    texts.reserve(waiting->size());
    for (const BlobListRow &stored : *waiting) {
        const auto entry = ResultHistoryModel::decoded(stored.blob.value_or(QByteArray()));
        // An element that is not an entry has no words, and is not looked at again.
        texts.append({stored.rowId, stored.revision, entry ? entry->searchText() : QString()});
    }
    if (!m_store.setBlobListSearchTexts(m_key, texts))
        return 0; // the store cannot be written now; a later start tries again
    return waiting->size();
}

qsizetype ResultHistoryStorage::countWithoutSearchText() const
{
    return m_store.blobListCountWithoutSearchText(m_key);
}

QList<ResultHistoryModel> ResultHistoryStorage::readAll() const
{
    QList<ResultHistoryModel> entries;
    const auto snapshot = m_store.blobListSnapshot(m_key);
    if (!snapshot)
        return entries;
    entries.reserve(snapshot->rows.size());
    for (const BlobListRow &row : snapshot->rows) {
        if (auto entry = ResultHistoryModel::decoded(row.blob.value_or(QByteArray())))
            entries.append(std::move(*entry));
    }
    return entries;
}

bool ResultHistoryStorage::hasUnsavedWork() const
{
    return !m_removed.isEmpty() || !m_changes.isEmpty()
        || std::any_of(m_rows.cbegin(), m_rows.cend(), [](const Row &row) { return row.unsaved.has_value(); });
}

ResultHistoryStorage::PendingWrite ResultHistoryStorage::pendingWrite()
{
    PendingWrite write;
    BlobListEdit &edit = write.edit;
    edit.removals = m_removed;
    // Each changed entry as stored now, with its changes on top. What is read here is current
    // for the revision this view knows; had another process written since, the write is refused
    // as stale and everything is read again after merging its work.
    for (auto changed = m_changes.begin(); changed != m_changes.end();) {
        const std::int64_t rowId = changed.key();
        const EntryRead entry
            = m_removed.contains(rowId) ? std::unexpected(EntryReadFailure::missing) : storedEntry(rowId);
        if (!entry) {
            // Gone: the change goes with it. Unreadable: it stays as stored, unchanged.
            changed = m_changes.erase(changed);
            continue;
        }
        const HistoryEntrySummary summary = HistoryEntrySummary::of(*entry);
        edit.replacements.append({rowId, entry->encoded(), summary.encoded(), entry->searchText()});
        write.changedSummaries.insert(rowId, summary);
        ++changed;
    }
    // A new row goes in front of the next stored row below it (at the end when there is none).
    std::int64_t nextStored = 0;
    for (qsizetype i = m_rows.size() - 1; i >= 0; --i) {
        const Row &row = m_rows[i];
        if (row.rowId == 0) {
            edit.insertions.append(
                {nextStored, row.unsaved->encoded(), row.summary->encoded(), row.unsaved->searchText()});
            continue;
        }
        nextStored = row.rowId;
    }
    std::reverse(edit.insertions.begin(), edit.insertions.end());
    return write;
}

bool ResultHistoryStorage::commit()
{
    bool merged = false;
    PendingWrite write;
    for (int attempt = 0; attempt < maximumWriteAttempts; ++attempt) {
        write = pendingWrite();
        if (write.edit.isEmpty()) {
            m_inStep = true;
            return merged;
        }
        const auto result = m_store.editBlobList(m_key, m_revision, write.edit);
        if (result) {
            qsizetype inserted = 0;
            for (Row &row : m_rows) {
                if (row.rowId == 0) {
                    row.rowId = result->insertedRowIds[inserted++];
                } else if (const auto summary = write.changedSummaries.constFind(row.rowId);
                           summary != write.changedSummaries.cend()) {
                    row.summary = *summary;
                } else {
                    continue;
                }
                row.revision = result->revision;
                row.unsaved.reset(); // written: the store holds it now, memory only its summary
            }
            m_removed.clear();
            m_changes.clear();
            m_revision = result->revision;
            m_inStep = true;
            return merged;
        }
        if (result.error() == BlobListEditError::failed)
            break;
        merged = merge() || merged;
    }
    // Nothing was written: every change stays here and goes out with the next write. Meanwhile
    // the rows show the entries as changed here.
    for (Row &row : m_rows) {
        if (const auto summary = write.changedSummaries.constFind(row.rowId); summary != write.changedSummaries.cend())
            row.summary = *summary;
    }
    m_inStep = false;
    return merged;
}

bool ResultHistoryStorage::merge()
{
    const auto snapshot
        = m_store.blobListSnapshot(m_key, m_revision, RevisionedListStore::SnapshotValues::blobsWithoutCompanion);
    if (snapshot && snapshot->revision == m_revision)
        return false;

    const QList<Row> previous = std::exchange(m_rows, {});
    if (!snapshot) {
        // The list is gone (another process removed it): only what is not stored yet stays.
        for (const Row &row : previous) {
            if (row.rowId == 0)
                m_rows.append(row);
        }
        const bool changed = m_revision != 0 || m_rows.size() != previous.size();
        m_removed.clear();
        m_changes.clear();
        m_unlisted.clear();
        m_revision = 0;
        return changed;
    }

    QSet<std::int64_t> present;
    present.reserve(snapshot->rows.size());
    for (const BlobListRow &stored : snapshot->rows)
        present.insert(stored.rowId);
    QHash<std::int64_t, qsizetype> known;
    for (qsizetype i = 0; i < previous.size(); ++i) {
        if (previous[i].rowId != 0)
            known.insert(previous[i].rowId, i);
    }
    // New rows not stored yet: those in front of every stored row stay in front; the others go
    // in front of the next row below them that is still there.
    QList<qsizetype> front;
    QHash<std::int64_t, QList<qsizetype>> before; // anchor row id (0: the end) -> rows
    bool seenStored = false;
    for (qsizetype i = 0; i < previous.size(); ++i) {
        if (previous[i].rowId != 0) {
            seenStored = true;
            continue;
        }
        if (!seenStored) {
            front.append(i);
            continue;
        }
        std::int64_t anchor = 0;
        for (qsizetype j = i + 1; j < previous.size(); ++j) {
            if (previous[j].rowId != 0 && present.contains(previous[j].rowId)) {
                anchor = previous[j].rowId;
                break;
            }
        }
        before[anchor].append(i);
    }

    const QSet<std::int64_t> removed(m_removed.cbegin(), m_removed.cend());
    const QSet<std::int64_t> unlisted = std::exchange(m_unlisted, {});
    m_rows.reserve(snapshot->rows.size() + front.size());
    for (const qsizetype i : std::as_const(front))
        m_rows.append(previous[i]);
    for (const BlobListRow &stored : snapshot->rows) {
        for (const qsizetype i : before.value(stored.rowId))
            m_rows.append(previous[i]);
        if (removed.contains(stored.rowId))
            continue; // deleted here; the next write removes it
        if (!stored.blob && unlisted.contains(stored.rowId)) {
            m_unlisted.insert(stored.rowId); // still the same element that is not an entry
            continue;
        }
        const auto found = known.constFind(stored.rowId);
        if (found == known.cend()) {
            if (auto row = rowFrom(stored))
                m_rows.append(std::move(*row));
            continue;
        }
        Row row = previous[*found];
        if (row.revision != stored.revision) {
            // Changed by another process: show its version. (A change made here and not
            // written yet is applied to it when it is written.)
            auto fresh = rowFrom(stored);
            if (!fresh)
                continue;
            row.revision = fresh->revision;
            row.summary = fresh->summary;
        }
        m_rows.append(std::move(row));
    }
    for (const qsizetype i : before.value(0))
        m_rows.append(previous[i]);
    m_removed.removeIf([&](std::int64_t rowId) { return !present.contains(rowId); });
    for (auto changed = m_changes.begin(); changed != m_changes.end();)
        changed = present.contains(changed.key()) ? std::next(changed) : m_changes.erase(changed);
    m_revision = snapshot->revision;
    return true;
}
