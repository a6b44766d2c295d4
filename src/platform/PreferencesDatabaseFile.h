#pragma once

#include <QString>

#include <cstdint>

struct sqlite3;

// The preferences database as a file: opens it with its schema (write-ahead log, busy timeout,
// so other processes can share it), upgrading a file of an older schema version in place, and
// replaces a file that is not a usable database: the file is moved aside under a timestamped name
// (never deleted), a new one is started and every row that can still be read is carried over.
// When no file can be used, the preferences live in memory for the run, with one log line saying
// so. A file that can be read but not written (a read-only folder) is opened for reading: what it
// holds stays visible, writes fail, and the next write tries to open it for writing again. A file
// of a newer schema version than this build knows (written by a newer version of the app) is
// opened for reading the same way and never written, so that nothing this build does can break
// what the newer one relies on.
class PreferencesDatabaseFile {
public:
    // The type of a value in the preference table.
    enum class Kind : std::int64_t { boolean = 1, integer = 2, list = 3 };

    // The schema version (PRAGMA user_version) this build writes.
    static const std::int64_t schemaVersion;

    explicit PreferencesDatabaseFile(QString filePath);
    ~PreferencesDatabaseFile();
    PreferencesDatabaseFile(const PreferencesDatabaseFile &) = delete;
    PreferencesDatabaseFile &operator=(const PreferencesDatabaseFile &) = delete;

    const QString &filePath() const { return m_filePath; }
    // No file could be used: what is written lasts only as long as the process.
    bool isInMemory() const { return m_inMemory; }
    // The open connection; never null.
    sqlite3 *handle();
    // The file could only be opened for reading.
    bool isReadOnly() const { return m_readOnly; }
    // True when the file turned out damaged and could be replaced, so the caller may retry.
    bool replaceDamaged(const QString &reason);
    // True when a file opened for reading only could now be opened for writing, so the caller may retry.
    bool reopenForWriting();

    // A new list revision, unique across processes. Inside a write transaction.
    static std::int64_t nextRevision(sqlite3 *db);

private:
    void open();
    void openAt(const QString &path);
    bool openForReadingAt(const QString &path);
    void openInMemory();
    void close();
    int salvageFrom(const QString &path);

    QString m_filePath;
    sqlite3 *m_db = nullptr;
    bool m_inMemory = false;
    bool m_readOnly = false;
};
