#include "history/ResultHistoryManager.h"

#include "platform/PreferencesStore.h"

#include <QDebug>

#include <algorithm>

ResultHistoryManager &ResultHistoryManager::shared()
{
    static ResultHistoryManager *manager = new ResultHistoryManager(PreferencesStore::standard());
    return *manager;
}

ResultHistoryManager::ResultHistoryManager(PreferencesStore &store, QObject *parent)
    : QObject(parent)
    , m_store(store)
    , m_storage(store, key())
{
    m_dataset = m_storage.load();
}

ResultHistoryManager::~ResultHistoryManager() = default;

template <typename FastWrite> bool ResultHistoryManager::persist(FastWrite fastWrite)
{
    const bool fast = m_datasetMatchesStorage && m_storage.isInStep();
    const bool merged = fast ? fastWrite() : m_storage.save(m_dataset);
    if (merged || !fast)
        m_datasetMatchesStorage = m_storage.isInStep();
    if (merged)
        m_dataset = m_storage.entries();
    return merged;
}

void ResultHistoryManager::add(const ResultHistoryModel &entry)
{
    m_dataset.prepend(entry);
    persist([&] { return m_storage.insertFront(entry); });
    emit datasetChanged();
}

void ResultHistoryManager::update(const ResultHistoryModel &entry)
{
    const auto found = std::find_if(m_dataset.cbegin(), m_dataset.cend(),
                                    [&](const ResultHistoryModel &candidate) { return candidate.id == entry.id; });
    if (found == m_dataset.cend()) {
        // Nothing to replace; the list is still written, which also picks up other processes' work.
        const QList<ResultHistoryModel> before = m_dataset;
        persist([&] { return m_storage.save(m_dataset); });
        if (!(before == m_dataset))
            emit datasetChanged();
        return;
    }
    const qsizetype index = found - m_dataset.cbegin();
    m_dataset[index] = entry;
    persist([&] { return m_storage.replaceAt(index, entry); });
    emit datasetChanged();
}

void ResultHistoryManager::deleteAt(const QList<qsizetype> &positions)
{
    QList<qsizetype> ordered = positions;
    std::sort(ordered.begin(), ordered.end(), std::greater<>());
    ordered.erase(std::unique(ordered.begin(), ordered.end()), ordered.end());

    // Positions name the entries the user saw; if another process's work is merged in midway,
    // the remaining ones are found again by value.
    const QList<ResultHistoryModel> seen = m_dataset;
    bool shifted = false;
    bool changed = false;
    for (const qsizetype position : ordered) {
        if (position < 0 || position >= seen.size()) {
            qInfo().noquote() << "Geçersiz indeks.";
            continue;
        }
        qsizetype index = position;
        if (shifted) {
            index = m_dataset.indexOf(seen[position]);
            if (index < 0)
                continue;
        }
        m_dataset.removeAt(index);
        shifted = persist([&] { return m_storage.removeAt(index); }) || shifted;
        changed = true;
    }
    if (changed)
        emit datasetChanged();
}

void ResultHistoryManager::refresh()
{
    if (!m_datasetMatchesStorage || !m_storage.isInStep()) {
        // A change of ours is not stored yet: write it, which merges the other work too.
        const QList<ResultHistoryModel> before = m_dataset;
        persist([] { return false; });
        if (!(before == m_dataset))
            emit datasetChanged();
        return;
    }
    if (!m_storage.refresh())
        return;
    m_dataset = m_storage.entries();
    emit datasetChanged();
}

QList<ResultHistoryModel> ResultHistoryManager::load(const QString &key)
{
    if (key == m_storage.key()) {
        m_datasetMatchesStorage = false;
        return m_storage.load();
    }
    return ResultHistoryStorage(m_store, key).load();
}

void ResultHistoryManager::save(const QList<ResultHistoryModel> &list, const QString &key)
{
    if (key == m_storage.key()) {
        m_datasetMatchesStorage = false;
        m_storage.save(list);
        return;
    }
    ResultHistoryStorage other(m_store, key);
    other.load();
    other.save(list);
}
