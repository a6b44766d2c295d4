#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <stdexcept>

struct sqlite3;
struct sqlite3_stmt;

// A failed SQLite call, with SQLite's primary result code.
class SqliteError : public std::runtime_error {
public:
    SqliteError(int code, const QString &message);
    int code() const { return m_code; }
    // The file is not a database or its content is damaged.
    bool isCorruption() const;
    // The file (or its folder) cannot be written.
    bool isReadOnly() const;

private:
    int m_code;
};

// One prepared statement; values are always bound as parameters, never spliced into SQL.
// Failures throw SqliteError.
class SqliteStatement {
public:
    SqliteStatement(sqlite3 *db, const char *sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;

    SqliteStatement &bind(int index, std::int64_t value);
    SqliteStatement &bind(int index, const QString &value);
    SqliteStatement &bind(int index, const QByteArray &value);

    // True while a result row is ready; false once the statement has run to completion.
    bool step();
    // Runs a statement that returns no rows.
    void run();
    // Makes the statement ready to run again with new bindings.
    void reset();

    bool isNull(int column) const;
    bool isInteger(int column) const;
    std::int64_t integer(int column) const;
    QByteArray bytes(int column) const;

    // Runs SQL without parameters (schema, pragmas, transaction control).
    static void execute(sqlite3 *db, const char *sql);

private:
    sqlite3 *m_db;
    sqlite3_stmt *m_statement = nullptr;
};

// One transaction that rolls back unless committed, so an exception never leaves it half-applied.
class SqliteTransaction {
public:
    // A write takes the write lock up front, so the busy timeout covers the whole transaction
    // and two processes never deadlock upgrading a read lock.
    enum class Mode { read, write };
    SqliteTransaction(sqlite3 *db, Mode mode);
    ~SqliteTransaction();
    SqliteTransaction(const SqliteTransaction &) = delete;
    SqliteTransaction &operator=(const SqliteTransaction &) = delete;
    void commit();

private:
    sqlite3 *m_db;
    bool m_done = false;
};
