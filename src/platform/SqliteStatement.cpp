/*
 * Wraps SQLite's C calls so that failures become SqliteError exceptions. A statement is prepared
 * on construction, bound, then stepped or run, and must be reset before it is bound again. A
 * transaction begins on construction and ends with either commit() or the rollback in its
 * destructor, which also runs while an exception unwinds.
 */
#include "platform/SqliteStatement.h"

#include <sqlite3.h>

SqliteError::SqliteError(int code, const QString &message)
    : std::runtime_error(message.toStdString())
    , m_code(code)
{
}

bool SqliteError::isCorruption() const
{
    // Extended result codes keep the primary code in their low byte: 267 (SQLITE_CORRUPT_VTAB) &
    // 0xff gives 11, SQLITE_CORRUPT.
    const int primary = m_code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool SqliteError::isReadOnly() const
{
    return (m_code & 0xff) == SQLITE_READONLY;
}

namespace {
[[noreturn]] void fail(sqlite3 *db, int code)
{
    throw SqliteError(code, QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(code)));
}
} // namespace

SqliteStatement::SqliteStatement(sqlite3 *db, const char *sql)
    : m_db(db)
{
    // When this fails, SQLite leaves the statement null, so nothing leaks although a throwing
    // constructor skips the destructor.
    const int rc = sqlite3_prepare_v2(db, sql, -1, &m_statement, nullptr);
    if (rc != SQLITE_OK)
        fail(db, rc);
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(m_statement);
}

SqliteStatement &SqliteStatement::bind(int index, std::int64_t value)
{
    const int rc = sqlite3_bind_int64(m_statement, index, value);
    if (rc != SQLITE_OK)
        fail(m_db, rc);
    return *this;
}

SqliteStatement &SqliteStatement::bind(int index, const QString &value)
{
    const QByteArray utf8 = value.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, because utf8 is destroyed on return. Parameter
    // indexes start at 1.
    const int rc = sqlite3_bind_text64(m_statement, index, utf8.constData(), sqlite3_uint64(utf8.size()),
                                       SQLITE_TRANSIENT, SQLITE_UTF8);
    if (rc != SQLITE_OK)
        fail(m_db, rc);
    return *this;
}

SqliteStatement &SqliteStatement::bind(int index, const QByteArray &value)
{
    // A zero-length blob must still be a blob, not NULL, so never pass a null pointer.
    static const char empty = 0;
    const char *data = value.isEmpty() ? &empty : value.constData();
    const int rc = sqlite3_bind_blob64(m_statement, index, data, sqlite3_uint64(value.size()), SQLITE_TRANSIENT);
    if (rc != SQLITE_OK)
        fail(m_db, rc);
    return *this;
}

bool SqliteStatement::step()
{
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    fail(m_db, rc);
}

void SqliteStatement::run()
{
    while (step()) {}
}

void SqliteStatement::reset()
{
    // The result is ignored because it only repeats a failure that step() has already thrown.
    sqlite3_reset(m_statement);
    // A reset alone keeps the old values; clearing makes any parameter not bound again NULL.
    sqlite3_clear_bindings(m_statement);
}

bool SqliteStatement::isNull(int column) const
{
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

bool SqliteStatement::isInteger(int column) const
{
    return sqlite3_column_type(m_statement, column) == SQLITE_INTEGER;
}

std::int64_t SqliteStatement::integer(int column) const
{
    return sqlite3_column_int64(m_statement, column);
}

QByteArray SqliteStatement::bytes(int column) const
{
    const void *data = sqlite3_column_blob(m_statement, column);
    // The size is asked for after the blob, so it matches the form the pointer refers to. NULL and
    // a zero-length blob both come back empty; isNull() tells them apart.
    const int size = sqlite3_column_bytes(m_statement, column);
    if (!data || size <= 0)
        return QByteArray();
    return QByteArray(static_cast<const char *>(data), size);
}

void SqliteStatement::execute(sqlite3 *db, const char *sql)
{
    char *message = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        const QString text = QString::fromUtf8(message ? message : sqlite3_errstr(rc));
        sqlite3_free(message);
        throw SqliteError(rc, text);
    }
}

SqliteTransaction::SqliteTransaction(sqlite3 *db, Mode mode)
    : m_db(db)
{
    SqliteStatement::execute(db, mode == Mode::write ? "BEGIN IMMEDIATE" : "BEGIN");
}

SqliteTransaction::~SqliteTransaction()
{
    // Calls SQLite directly because execute() could throw out of a destructor.
    if (!m_done)
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

void SqliteTransaction::commit()
{
    SqliteStatement::execute(m_db, "COMMIT");
    // Set only after COMMIT succeeds, so a failed commit is still rolled back.
    m_done = true;
}
