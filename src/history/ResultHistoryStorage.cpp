#include "history/ResultHistoryStorage.h"

#include "history/ResultHistoryBinaryCodec.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <utility>

namespace {
// Another process writing between our read and our write is rare and brief; a few rounds of
// read-and-reapply always settle it.
constexpr int maximumWriteAttempts = 8;

BlobListEdit::Insertion insertionOf(std::int64_t beforeRowId, const ResultHistoryModel &entry)
{
    return {beforeRowId, entry.encoded(), ResultHistoryBinaryCodec::encode(entry)};
}

BlobListEdit::Replacement replacementOf(std::int64_t rowId, const ResultHistoryModel &entry)
{
    return {rowId, entry.encoded(), ResultHistoryBinaryCodec::encode(entry)};
}
} // namespace

ResultHistoryStorage::ResultHistoryStorage(PreferencesStore &store, QString key)
    : m_store(store)
    , m_key(std::move(key))
{
}

QList<ResultHistoryModel> ResultHistoryStorage::load()
{
    m_rows.clear();
    m_undecodable.clear();
    m_revision = 0;
    m_inStep = true;
    auto snapshot = m_store.blobListSnapshot(m_key, 0, true);
    if (!snapshot)
        return {};
    bool needsFullRead = false;
    if (!readRows(*snapshot, {}, needsFullRead)) {
        snapshot = m_store.blobListSnapshot(m_key, 0, false);
        if (!snapshot)
            return {};
        readRows(*snapshot, {}, needsFullRead);
    }
    m_revision = snapshot->revision;
    return entries();
}

QList<ResultHistoryModel> ResultHistoryStorage::entries() const
{
    QList<ResultHistoryModel> list;
    list.reserve(m_rows.size());
    for (const Row &row : m_rows)
        list.append(row.entry);
    return list;
}

bool ResultHistoryStorage::readRows(const BlobListSnapshot &snapshot, const QList<Row> &known, bool &needsFullRead)
{
    QHash<std::int64_t, qsizetype> knownIndex;
    knownIndex.reserve(known.size());
    for (qsizetype i = 0; i < known.size(); ++i)
        knownIndex.insert(known[i].rowId, i);
    const QSet<std::int64_t> knownUndecodable(m_undecodable.cbegin(), m_undecodable.cend());

    QList<Row> rows;
    QList<std::int64_t> undecodable;
    rows.reserve(snapshot.rows.size());
    for (const BlobListRow &stored : snapshot.rows) {
        if (stored.companion) {
            auto entry = ResultHistoryBinaryCodec::decode(*stored.companion);
            if (!entry) { // a damaged companion: read the JSON of every element instead
                needsFullRead = true;
                return false;
            }
            rows.append({stored.rowId, stored.revision, std::move(*entry)});
        } else if (stored.blob) {
            auto entry = ResultHistoryModel::decoded(*stored.blob);
            if (entry)
                rows.append({stored.rowId, stored.revision, std::move(*entry)});
            else
                undecodable.append(stored.rowId);
        } else if (const auto found = knownIndex.constFind(stored.rowId);
                   found != knownIndex.cend() && known[*found].revision == stored.revision) {
            rows.append(known[*found]);
        } else if (knownUndecodable.contains(stored.rowId)) {
            undecodable.append(stored.rowId);
        } else {
            needsFullRead = true;
            return false;
        }
    }
    m_rows = std::move(rows);
    m_undecodable = std::move(undecodable);
    return true;
}

bool ResultHistoryStorage::synchronise()
{
    auto snapshot = m_store.blobListSnapshot(m_key, m_revision, true);
    if (!snapshot) {
        const bool changed = m_revision != 0 || !m_rows.isEmpty() || !m_undecodable.isEmpty();
        m_rows.clear();
        m_undecodable.clear();
        m_revision = 0;
        return changed;
    }
    if (snapshot->revision == m_revision)
        return false;
    bool needsFullRead = false;
    const QList<Row> known = m_rows;
    if (!readRows(*snapshot, known, needsFullRead)) {
        snapshot = m_store.blobListSnapshot(m_key, 0, false);
        if (!snapshot) {
            m_rows.clear();
            m_undecodable.clear();
            m_revision = 0;
            return true;
        }
        readRows(*snapshot, {}, needsFullRead);
    }
    m_revision = snapshot->revision;
    return true;
}

bool ResultHistoryStorage::refresh()
{
    return synchronise();
}

ResultHistoryStorage::Plan ResultHistoryStorage::diff(const QList<ResultHistoryModel> &list) const
{
    Plan plan;
    const qsizetype stored = m_rows.size();
    const qsizetype wanted = list.size();
    const qsizetype shorter = std::min(stored, wanted);
    // Unchanged entries share their data with ours, so comparing them is cheap.
    qsizetype prefix = 0;
    while (prefix < shorter && list[prefix] == m_rows[prefix].entry)
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < shorter - prefix && list[wanted - 1 - suffix] == m_rows[stored - 1 - suffix].entry)
        ++suffix;

    // In the part that differs, pair entries by id, keeping stored order: a pair whose stored
    // element would have to move is written as a removal and an insertion instead.
    QHash<QUuid, QList<qsizetype>> storedById;
    for (qsizetype m = prefix; m < stored - suffix; ++m)
        storedById[m_rows[m].entry.id].append(m);
    QList<qsizetype> matched(wanted, -1);
    QList<bool> used(stored, false);
    qsizetype last = -1;
    for (qsizetype i = prefix; i < wanted - suffix; ++i) {
        auto candidates = storedById.find(list[i].id);
        if (candidates == storedById.end() || candidates->isEmpty())
            continue;
        const qsizetype m = candidates->takeFirst();
        if (m > last) {
            matched[i] = m;
            used[m] = true;
            last = m;
        }
    }
    for (qsizetype m = prefix; m < stored - suffix; ++m) {
        if (!used[m])
            plan.removals.append(m_rows[m].rowId);
    }
    std::int64_t anchor = suffix > 0 ? m_rows[stored - suffix].rowId : 0;
    QList<std::pair<std::int64_t, ResultHistoryModel>> insertions;
    for (qsizetype i = wanted - suffix - 1; i >= prefix; --i) {
        if (matched[i] >= 0) {
            const Row &row = m_rows[matched[i]];
            if (!(list[i] == row.entry))
                plan.replacements.append({row.rowId, list[i]});
            anchor = row.rowId;
        } else {
            insertions.append({anchor, list[i]});
        }
    }
    std::reverse(insertions.begin(), insertions.end());
    plan.insertions = std::move(insertions);
    return plan;
}

bool ResultHistoryStorage::save(const QList<ResultHistoryModel> &list)
{
    return commit(diff(list));
}

bool ResultHistoryStorage::insertFront(const ResultHistoryModel &entry)
{
    Plan plan;
    plan.shape = Plan::Shape::insertFront;
    plan.insertions.append({m_rows.isEmpty() ? 0 : m_rows.first().rowId, entry});
    return commit(std::move(plan));
}

bool ResultHistoryStorage::replaceAt(qsizetype index, const ResultHistoryModel &entry)
{
    Plan plan;
    plan.shape = Plan::Shape::replaceAt;
    plan.index = index;
    plan.replacements.append({m_rows[index].rowId, entry});
    return commit(std::move(plan));
}

bool ResultHistoryStorage::removeAt(qsizetype index)
{
    Plan plan;
    plan.shape = Plan::Shape::removeAt;
    plan.index = index;
    plan.removals.append(m_rows[index].rowId);
    return commit(std::move(plan));
}

void ResultHistoryStorage::rebase(Plan &plan, const QList<Row> &previousRows) const
{
    QSet<std::int64_t> present;
    present.reserve(m_rows.size());
    for (const Row &row : m_rows)
        present.insert(row.rowId);
    // A new entry goes in front of whatever the list now holds.
    if (plan.shape == Plan::Shape::insertFront)
        plan.insertions.first().first = m_rows.isEmpty() ? 0 : m_rows.first().rowId;
    plan.shape = Plan::Shape::general;
    plan.removals.removeIf([&](std::int64_t rowId) { return !present.contains(rowId); });
    // A change to an entry another process deleted is dropped with it, as an update of an entry
    // that is no longer in the list changes nothing.
    plan.replacements.removeIf([&](const auto &change) { return !present.contains(change.first); });
    for (auto &insertion : plan.insertions) {
        if (insertion.first == 0 || present.contains(insertion.first))
            continue;
        // The anchor is gone: go in front of the next element of the old order that is still there.
        std::int64_t anchor = 0;
        bool passed = false;
        for (const Row &row : previousRows) {
            passed = passed || row.rowId == insertion.first;
            if (passed && present.contains(row.rowId)) {
                anchor = row.rowId;
                break;
            }
        }
        insertion.first = anchor;
    }
}

bool ResultHistoryStorage::commit(Plan plan)
{
    bool merged = false;
    for (int attempt = 0; attempt < maximumWriteAttempts; ++attempt) {
        BlobListEdit edit;
        edit.removals = plan.removals + m_undecodable;
        for (const auto &[rowId, entry] : plan.replacements)
            edit.replacements.append(replacementOf(rowId, entry));
        for (const auto &[anchor, entry] : plan.insertions)
            edit.insertions.append(insertionOf(anchor, entry));

        const auto result = m_store.editBlobList(m_key, m_revision, edit);
        if (result) {
            if (plan.shape == Plan::Shape::general)
                applyByRebuild(plan, result->revision, result->insertedRowIds);
            else
                applyInPlace(plan, result->revision, result->insertedRowIds);
            m_undecodable.clear();
            m_revision = result->revision;
            m_inStep = true;
            return merged;
        }
        if (result.error() == BlobListEditError::failed)
            break;
        const QList<Row> previousRows = m_rows;
        merged = synchronise() || merged;
        rebase(plan, previousRows);
    }
    // Nothing was written; the caller's list is ahead of the store until a later save succeeds.
    m_inStep = false;
    return merged;
}

void ResultHistoryStorage::applyInPlace(const Plan &plan, std::int64_t revision,
                                        const QList<std::int64_t> &insertedIds)
{
    switch (plan.shape) {
    case Plan::Shape::insertFront:
        m_rows.prepend({insertedIds.first(), revision, plan.insertions.first().second});
        break;
    case Plan::Shape::replaceAt:
        m_rows[plan.index].entry = plan.replacements.first().second;
        m_rows[plan.index].revision = revision;
        break;
    case Plan::Shape::removeAt:
        m_rows.removeAt(plan.index);
        break;
    case Plan::Shape::general:
        applyByRebuild(plan, revision, insertedIds);
        break;
    }
}

void ResultHistoryStorage::applyByRebuild(const Plan &plan, std::int64_t revision,
                                          const QList<std::int64_t> &insertedIds)
{
    QHash<std::int64_t, QList<qsizetype>> insertionsBefore;
    for (qsizetype k = 0; k < plan.insertions.size(); ++k)
        insertionsBefore[plan.insertions[k].first].append(k);
    const QSet<std::int64_t> removed(plan.removals.cbegin(), plan.removals.cend());
    QHash<std::int64_t, qsizetype> replaced;
    for (qsizetype k = 0; k < plan.replacements.size(); ++k)
        replaced.insert(plan.replacements[k].first, k);

    QList<Row> rows;
    rows.reserve(m_rows.size() + plan.insertions.size());
    auto insertBefore = [&](std::int64_t anchor) {
        for (const qsizetype k : insertionsBefore.value(anchor))
            rows.append({insertedIds[k], revision, plan.insertions[k].second});
    };
    for (Row &row : m_rows) {
        insertBefore(row.rowId);
        if (removed.contains(row.rowId))
            continue;
        if (const auto change = replaced.constFind(row.rowId); change != replaced.cend()) {
            row.entry = plan.replacements[*change].second;
            row.revision = revision;
        }
        rows.append(std::move(row));
    }
    insertBefore(0);
    m_rows = std::move(rows);
}
