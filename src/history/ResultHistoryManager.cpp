#include "history/ResultHistoryManager.h"
#include "platform/LogCategories.h"
#include "text/WordSearch.h"

#include <QDebug>

#include <algorithm>

namespace {
// Entries indexed per step of the background indexing: a few milliseconds of work, so the window
// stays responsive while an old history is indexed.
constexpr qsizetype indexBatch = 100;
} // namespace

ResultHistoryManager::ResultHistoryManager(RevisionedListStore &store, QObject *parent)
    : QObject(parent)
    , m_store(store)
    , m_storage(store, key())
{
    m_retry.setSingleShot(true);
    m_retry.setInterval(std::chrono::seconds(30));
    connect(&m_retry, &QTimer::timeout, this, &ResultHistoryManager::refresh);
    m_indexing.setSingleShot(true);
    m_indexing.setInterval(0);
    connect(&m_indexing, &QTimer::timeout, this, &ResultHistoryManager::indexNextBatch);
    m_indexing.start();
}

QList<qsizetype> ResultHistoryManager::search(const QString &typed)
{
    return m_storage.search(WordSearch::wordsOf(typed));
}

double ResultHistoryManager::indexingProgress() const
{
    return m_indexTotal > 0 ? double(m_indexDone) / double(m_indexTotal) : 1.0;
}

void ResultHistoryManager::indexNextBatch()
{
    if (m_indexTotal == 0) {
        m_indexTotal = m_storage.countWithoutSearchText();
        m_indexDone = 0;
        if (m_indexTotal == 0)
            return;
    }
    const qsizetype done = m_storage.indexWithoutSearchText(indexBatch);
    m_indexDone = std::min(m_indexTotal, m_indexDone + done);
    if (done == 0) {
        // Nothing left, or the store cannot be written now (read-only, locked): a later start tries again.
        m_indexTotal = 0;
        m_indexDone = 0;
    } else {
        m_indexing.start();
    }
    emit indexingChanged();
}

void ResultHistoryManager::indexAll()
{
    m_indexing.stop();
    while (m_storage.indexWithoutSearchText(indexBatch) > 0) {}
    if (std::exchange(m_indexTotal, 0) != 0) {
        m_indexDone = 0;
        emit indexingChanged();
    }
}

void ResultHistoryManager::followSavedState()
{
    const bool saved = isSaved();
    if (!saved)
        m_retry.start();
    if (saved == m_wasSaved)
        return;
    m_wasSaved = saved;
    emit isSavedChanged();
}

ResultHistoryManager::~ResultHistoryManager() = default;

void ResultHistoryManager::add(const ResultHistoryModel &entry)
{
    if (m_storage.insertFront(entry))
        emit datasetReset();
    else
        emit entryInserted(0);
    emit datasetChanged();
    followSavedState();
}

void ResultHistoryManager::update(const ResultHistoryModel &entry)
{
    modify(entry.id, [entry](ResultHistoryModel &stored) { stored = entry; });
}

EntryRead ResultHistoryManager::entryWithId(const QUuid &id)
{
    return m_storage.entryWithId(id);
}

EntryRead ResultHistoryManager::modify(const QUuid &id, const EntryChange &change)
{
    ResultHistoryStorage::Modified modified = m_storage.modify(id, change);
    if (!modified.entry) {
        if (modified.entry.error() == EntryReadFailure::missing) {
            // Nothing to change; the list is still written, which also picks up other processes' work.
            refresh();
        }
        return std::move(modified.entry);
    }
    if (modified.merged)
        emit datasetReset();
    else if (modified.index >= 0)
        emit entryReplaced(int(modified.index));
    emit datasetChanged();
    followSavedState();
    return std::move(modified.entry);
}

void ResultHistoryManager::deleteAt(const QList<qsizetype> &positions)
{
    QList<qsizetype> ordered = positions;
    std::sort(ordered.begin(), ordered.end(), std::greater<>());
    ordered.erase(std::unique(ordered.begin(), ordered.end()), ordered.end());

    // Positions name the entries the user saw. Each is held by a handle that survives merging
    // another process's work in, so every removal takes the entry that stood there.
    const qsizetype count = m_storage.size();
    QList<std::uint64_t> targets;
    for (const qsizetype position : std::as_const(ordered)) {
        if (position >= 0 && position < count)
            targets.append(m_storage.handleAt(position));
    }
    bool merged = false;
    bool changed = false;
    qsizetype target = 0;
    for (const qsizetype position : std::as_const(ordered)) {
        if (position < 0 || position >= count) {
            qCInfo(lcHistory).noquote() << "Geçersiz indeks.";
            continue;
        }
        const qsizetype index = m_storage.indexOfHandle(targets[target++]);
        if (index < 0)
            continue; // another process deleted it meanwhile
        merged = m_storage.removeAt(index) || merged;
        if (!merged)
            emit entryRemoved(int(index));
        changed = true;
    }
    if (merged)
        emit datasetReset();
    if (changed)
        emit datasetChanged();
    followSavedState();
}

void ResultHistoryManager::refresh()
{
    if (m_storage.refresh()) {
        emit datasetReset();
        emit datasetChanged();
    }
    followSavedState();
}

QList<ResultHistoryModel> ResultHistoryManager::load(const QString &key)
{
    return ResultHistoryStorage(m_store, key).readAll();
}

void ResultHistoryManager::save(const QList<ResultHistoryModel> &list, const QString &key)
{
    if (key == this->key())
        m_storage.size(); // the dataset as it stands now, before the write
    ResultHistoryStorage(m_store, key).replaceAll(list);
}
