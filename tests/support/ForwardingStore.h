#pragma once
// A preferences store that hands every call to a real one: tests derive from it and override only
// what they watch or change (a write that fails, a read that is counted).

#include "platform/RevisionedListStore.h"
#include "platform/SqlitePreferencesStore.h"

// A real store seen through a test's wrapper: everything goes to it unless the wrapper says otherwise.
class ForwardingStore : public RevisionedListStore {
public:
    explicit ForwardingStore(SqlitePreferencesStore &store)
        : m_store(store)
    {
    }

    std::optional<BlobListSnapshot> blobListSnapshot(const QString &key, std::int64_t knownRevision,
                                                     SnapshotValues values) const override
    {
        return m_store.blobListSnapshot(key, knownRevision, values);
    }
    std::optional<QList<std::int64_t>> blobListHead(const QString &key, qsizetype count) const override
    {
        return m_store.blobListHead(key, count);
    }
    std::optional<QByteArray> blobListElement(const QString &key, std::int64_t rowId) const override
    {
        return m_store.blobListElement(key, rowId);
    }
    std::optional<QList<std::pair<std::int64_t, QByteArray>>>
    blobListCompanions(const QString &key, const QList<std::int64_t> &rowIds) const override
    {
        return m_store.blobListCompanions(key, rowIds);
    }
    std::optional<QList<std::int64_t>> blobListFindByCompanion(const QString &key,
                                                               const QByteArray &prefix) const override
    {
        return m_store.blobListFindByCompanion(key, prefix);
    }
    std::expected<BlobListEditResult, BlobListEditError>
    editBlobList(const QString &key, std::optional<std::int64_t> expectedRevision, const BlobListEdit &edit) override
    {
        return m_store.editBlobList(key, expectedRevision, edit);
    }
    std::optional<QList<std::int64_t>> blobListSearch(const QString &key, const QStringList &words) const override
    {
        return m_store.blobListSearch(key, words);
    }
    std::optional<QList<BlobListRow>> blobListWithoutSearchText(const QString &key, qsizetype limit) const override
    {
        return m_store.blobListWithoutSearchText(key, limit);
    }
    qsizetype blobListCountWithoutSearchText(const QString &key) const override
    {
        return m_store.blobListCountWithoutSearchText(key);
    }
    bool setBlobListSearchTexts(const QString &key, const QList<BlobListSearchText> &texts) override
    {
        return m_store.setBlobListSearchTexts(key, texts);
    }

protected:
    SqlitePreferencesStore &m_store;
};
