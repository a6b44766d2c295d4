#pragma once

#include "platform/PreferencesDatabaseFile.h"
#include "platform/PreferencesStore.h"
#include "platform/RevisionedListStore.h"

#include <QString>

#include <functional>

// The preferences and the history's lists in one SQLite file (see PreferencesDatabaseFile).
// Every write is one transaction, so a crash or a kill at any moment leaves the old or the new
// value.
class SqlitePreferencesStore final : public PreferencesStore, public RevisionedListStore {
public:
    explicit SqlitePreferencesStore(const QString &filePath);
    SqlitePreferencesStore(const SqlitePreferencesStore &) = delete;
    SqlitePreferencesStore &operator=(const SqlitePreferencesStore &) = delete;

    // "Preferences.sqlite" in the app data folder ($XDG_DATA_HOME/Quelmark on Linux).
    static QString defaultFilePath();

    QString filePath() const { return m_file.filePath(); }
    // False when no file could be opened and the values live in memory for this run.
    bool isOnDisk() const { return !m_file.isInMemory(); }

    std::optional<bool> boolValue(const QString &key) const override;
    bool setBool(const QString &key, bool value) override;

    std::optional<std::int64_t> integerValue(const QString &key) const override;
    bool setInteger(const QString &key, std::int64_t value) override;

    std::optional<QList<QByteArray>> blobList(const QString &key) const override;
    bool setBlobList(const QString &key, const QList<QByteArray> &blobs) override;

    bool remove(const QString &key) override;

    std::optional<BlobListSnapshot> blobListSnapshot(const QString &key, std::int64_t knownRevision = 0,
                                                     SnapshotValues values = SnapshotValues::blobs) const override;
    std::optional<QList<std::int64_t>> blobListHead(const QString &key, qsizetype count) const override;
    std::optional<QByteArray> blobListElement(const QString &key, std::int64_t rowId) const override;
    std::optional<QList<std::pair<std::int64_t, QByteArray>>>
    blobListCompanions(const QString &key, const QList<std::int64_t> &rowIds) const override;
    std::optional<QList<std::int64_t>> blobListFindByCompanion(const QString &key,
                                                               const QByteArray &prefix) const override;
    std::optional<QList<std::int64_t>> blobListSearch(const QString &key, const QStringList &words) const override;
    std::optional<QList<BlobListRow>> blobListWithoutSearchText(const QString &key, qsizetype limit) const override;
    qsizetype blobListCountWithoutSearchText(const QString &key) const override;
    bool setBlobListSearchTexts(const QString &key, const QList<BlobListSearchText> &texts) override;
    std::expected<BlobListEditResult, BlobListEditError>
    editBlobList(const QString &key, std::optional<std::int64_t> expectedRevision, const BlobListEdit &edit) override;

private:
    using Kind = PreferencesDatabaseFile::Kind;

    // Runs work on the connection; a damaged file is replaced once and the work retried. Other
    // failures leave one log line and make the call return false.
    bool guarded(const char *operation, const std::function<void(sqlite3 *)> &work) const;

    std::optional<std::int64_t> scalarOfKind(const QString &key, Kind kind) const;
    bool setScalar(const QString &key, Kind kind, std::int64_t value);

    mutable PreferencesDatabaseFile m_file;
};
