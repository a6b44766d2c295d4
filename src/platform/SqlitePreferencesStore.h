#pragma once

#include "platform/PreferencesStore.h"

#include <QString>

#include <functional>

struct sqlite3;

// The preferences store in one SQLite file. Every write is one transaction, so a crash or a kill
// at any moment leaves the old or the new value. The file is shared safely with other processes
// (write-ahead log, busy timeout). A file that is not a usable database is moved aside under a
// timestamped name, what can still be read from it is carried over, and a new file is started.
class SqlitePreferencesStore final : public PreferencesStore {
public:
    explicit SqlitePreferencesStore(const QString &filePath);
    ~SqlitePreferencesStore() override;
    SqlitePreferencesStore(const SqlitePreferencesStore &) = delete;
    SqlitePreferencesStore &operator=(const SqlitePreferencesStore &) = delete;

    // "Preferences.sqlite" in the app data folder ($XDG_DATA_HOME/Quelmark on Linux).
    static QString defaultFilePath();

    QString filePath() const { return m_filePath; }

    std::optional<bool> boolValue(const QString &key) const override;
    void setBool(const QString &key, bool value) override;

    std::optional<std::int64_t> integerValue(const QString &key) const override;
    void setInteger(const QString &key, std::int64_t value) override;

    std::optional<QList<QByteArray>> blobList(const QString &key) const override;
    void setBlobList(const QString &key, const QList<QByteArray> &blobs) override;

    std::optional<BlobListSnapshot> blobListSnapshot(const QString &key, std::int64_t knownRevision = 0,
                                                     bool preferCompanions = false) const override;
    std::expected<BlobListEditResult, BlobListEditError>
    editBlobList(const QString &key, std::int64_t expectedRevision, const BlobListEdit &edit) override;

    void remove(const QString &key) override;

private:
    enum class Kind : std::int64_t { boolean = 1, integer = 2, list = 3 };

    void open();
    bool openAt(const QString &path);
    void openInMemory();
    void closeDatabase();
    void createSchema();
    void moveAsideAndStartOver(const QString &reason);
    int salvageFrom(const QString &path);

    // Runs work; a damaged file is replaced once and the work retried. Other failures leave one
    // log line and make the call return false.
    bool guarded(const char *operation, const std::function<void()> &work) const;

    std::optional<std::int64_t> scalarOfKind(const QString &key, Kind kind) const;
    void setScalar(const QString &key, Kind kind, std::int64_t value);
    std::int64_t nextRevision();
    // The key's row: its kind and its value (a list's value is its revision). Inside a transaction.
    void writePreferenceRow(const QString &key, Kind kind, std::int64_t value);
    std::optional<std::int64_t> listRevision(const QString &key) const;
    void renumberList(const QString &key, std::int64_t gap);
    bool placeInsertions(const QString &key, const BlobListEdit &edit, QList<std::int64_t> &positions);

    QString m_filePath;
    sqlite3 *m_db = nullptr;
};
