#include "platform/SqlitePreferencesStore.h"

#include "platform/SqliteStatement.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>

#include <sqlite3.h>

#include <algorithm>

namespace {

// Spacing between the order positions of neighbouring list elements, so that new elements
// usually fit between two existing ones without renumbering the list.
constexpr std::int64_t positionGap = std::int64_t(1) << 20;
constexpr int busyTimeoutMilliseconds = 5000;

const char *const schema = R"sql(
CREATE TABLE IF NOT EXISTS preference (
    key TEXT PRIMARY KEY NOT NULL,
    kind INTEGER NOT NULL,
    value INTEGER NOT NULL
) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS list_element (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    key TEXT NOT NULL,
    position INTEGER NOT NULL,
    revision INTEGER NOT NULL,
    -- Before the blob, so that reading a companion never walks through the blob's pages.
    companion BLOB,
    blob BLOB NOT NULL
);
CREATE INDEX IF NOT EXISTS list_element_order ON list_element (key, position);
-- Whoever rewrites a value without its companion (another tool, a hand edit) drops the companion,
-- so readers never take a stale companion for the value.
CREATE TRIGGER IF NOT EXISTS list_element_companion_follows_blob
AFTER UPDATE OF blob ON list_element WHEN NEW.companion IS OLD.companion AND NEW.blob IS NOT OLD.blob
BEGIN
    UPDATE list_element SET companion = NULL WHERE id = NEW.id;
END;
CREATE TABLE IF NOT EXISTS counter (
    name TEXT PRIMARY KEY NOT NULL,
    value INTEGER NOT NULL
) WITHOUT ROWID;
)sql";

// Rolls back unless committed, so an exception never leaves a transaction half-applied.
class Transaction {
public:
    enum class Mode { read, write };
    Transaction(sqlite3 *db, Mode mode)
        : m_db(db)
    {
        // A write takes the write lock up front, so the busy timeout covers the whole
        // transaction and two processes never deadlock upgrading a read lock.
        SqliteStatement::execute(db, mode == Mode::write ? "BEGIN IMMEDIATE" : "BEGIN");
    }
    ~Transaction()
    {
        if (!m_done)
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    void commit()
    {
        SqliteStatement::execute(m_db, "COMMIT");
        m_done = true;
    }

private:
    sqlite3 *m_db;
    bool m_done = false;
};

} // namespace

PreferencesStore &PreferencesStore::standard()
{
    static SqlitePreferencesStore store(SqlitePreferencesStore::defaultFilePath());
    return store;
}

QString SqlitePreferencesStore::defaultFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/Preferences.sqlite");
}

SqlitePreferencesStore::SqlitePreferencesStore(const QString &filePath)
    : m_filePath(filePath)
{
    open();
}

SqlitePreferencesStore::~SqlitePreferencesStore()
{
    closeDatabase();
}

void SqlitePreferencesStore::open()
{
    QDir().mkpath(QFileInfo(m_filePath).absolutePath());
    try {
        if (openAt(m_filePath))
            return;
    } catch (const SqliteError &error) {
        if (error.isCorruption()) {
            moveAsideAndStartOver(QString::fromUtf8(error.what()));
            return;
        }
        qInfo().noquote() << "Preferences store: cannot open" << m_filePath << "(" + QString::fromUtf8(error.what())
                                 + "); preferences are kept in memory only for this run.";
    }
    openInMemory();
}

bool SqlitePreferencesStore::openAt(const QString &path)
{
    closeDatabase();
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        const QString message = QString::fromUtf8(m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc));
        closeDatabase();
        throw SqliteError(rc, message);
    }
    sqlite3_busy_timeout(m_db, busyTimeoutMilliseconds);
    SqliteStatement::execute(m_db, "PRAGMA journal_mode=WAL");
    // With the write-ahead log a commit survives any crash of the process; only a power cut may
    // lose the newest commits, and the file stays consistent either way.
    SqliteStatement::execute(m_db, "PRAGMA synchronous=NORMAL");
    createSchema();
    return true;
}

void SqlitePreferencesStore::openInMemory()
{
    closeDatabase();
    sqlite3_open_v2(":memory:", &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    try {
        createSchema();
    } catch (const SqliteError &error) {
        qInfo().noquote() << "Preferences store: cannot start an in-memory store:" << error.what();
    }
}

void SqlitePreferencesStore::closeDatabase()
{
    if (m_db) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

void SqlitePreferencesStore::createSchema()
{
    Transaction transaction(m_db, Transaction::Mode::write);
    SqliteStatement::execute(m_db, schema);
    transaction.commit();
}

void SqlitePreferencesStore::moveAsideAndStartOver(const QString &reason)
{
    closeDatabase();
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    const QString aside = m_filePath + QStringLiteral(".damaged-") + stamp;
    bool moved = QFile::rename(m_filePath, aside);
    // The log and its index belong to the damaged file; they travel with it.
    for (const char *suffix : {"-wal", "-shm"}) {
        const QString sidecar = m_filePath + QLatin1String(suffix);
        if (QFile::exists(sidecar) && !QFile::rename(sidecar, aside + QLatin1String(suffix)))
            moved = false;
    }
    if (!moved) {
        qInfo().noquote() << "Preferences store:" << m_filePath << "is not a usable database (" + reason
                                 + ") and cannot be moved aside; preferences are kept in memory only for this run.";
        openInMemory();
        return;
    }
    try {
        openAt(m_filePath);
    } catch (const SqliteError &error) {
        qInfo().noquote() << "Preferences store: cannot start a new file at" << m_filePath << "("
                                 + QString::fromUtf8(error.what()) + "); preferences are kept in memory only for this run.";
        openInMemory();
        return;
    }
    const int salvaged = salvageFrom(aside);
    qInfo().noquote() << "Preferences store:" << m_filePath << "is not a usable database (" + reason
                             + "); moved it aside to" << aside << "and started a new one with the"
                      << salvaged << "values that could still be read.";
}

int SqlitePreferencesStore::salvageFrom(const QString &path)
{
    // Best effort: copy every row that can still be read, stopping at the first damaged page.
    sqlite3 *source = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &source, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(source);
        return 0;
    }
    int count = 0;
    try {
        Transaction transaction(m_db, Transaction::Mode::write);
        const std::int64_t revision = nextRevision();
        try {
            SqliteStatement read(source, "SELECT key, kind, value FROM preference");
            SqliteStatement write(m_db, "INSERT OR REPLACE INTO preference (key, kind, value) VALUES (?1, ?2, ?3)");
            while (read.step()) {
                if (!read.isInteger(1) || !read.isInteger(2))
                    continue;
                const std::int64_t kind = read.integer(1);
                write.bind(1, QString::fromUtf8(read.bytes(0)))
                    .bind(2, kind)
                    .bind(3, kind == std::int64_t(Kind::list) ? revision : read.integer(2));
                write.run();
                write.reset();
                ++count;
            }
        } catch (const SqliteError &) {
        }
        try {
            SqliteStatement read(source, "SELECT id, key, position, blob FROM list_element");
            SqliteStatement write(m_db, "INSERT OR REPLACE INTO list_element (id, key, position, revision, blob) "
                                        "VALUES (?1, ?2, ?3, ?4, ?5)");
            SqliteStatement markList(m_db, "INSERT OR REPLACE INTO preference (key, kind, value) VALUES (?1, ?2, ?3)");
            while (read.step()) {
                if (!read.isInteger(0) || !read.isInteger(2))
                    continue;
                const QString key = QString::fromUtf8(read.bytes(1));
                write.bind(1, read.integer(0)).bind(2, key).bind(3, read.integer(2)).bind(4, revision).bind(5, read.bytes(3));
                write.run();
                write.reset();
                markList.bind(1, key).bind(2, std::int64_t(Kind::list)).bind(3, revision);
                markList.run();
                markList.reset();
                ++count;
            }
        } catch (const SqliteError &) {
        }
        transaction.commit();
    } catch (const SqliteError &) {
        count = 0;
    }
    sqlite3_close_v2(source);
    return count;
}

bool SqlitePreferencesStore::guarded(const char *operation, const std::function<void()> &work) const
{
    auto *self = const_cast<SqlitePreferencesStore *>(this);
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!m_db)
            self->openInMemory();
        try {
            work();
            return true;
        } catch (const SqliteError &error) {
            if (error.isCorruption() && attempt == 0 && m_filePath != QLatin1String(":memory:")) {
                self->moveAsideAndStartOver(QString::fromUtf8(error.what()));
                continue;
            }
            qInfo().noquote() << "Preferences store:" << operation << "failed:" << error.what();
            return false;
        }
    }
    return false;
}

std::optional<std::int64_t> SqlitePreferencesStore::scalarOfKind(const QString &key, Kind kind) const
{
    std::optional<std::int64_t> result;
    guarded("read", [&] {
        result.reset();
        SqliteStatement query(m_db, "SELECT kind, value FROM preference WHERE key = ?1");
        query.bind(1, key);
        if (query.step() && query.isInteger(0) && query.integer(0) == std::int64_t(kind) && query.isInteger(1))
            result = query.integer(1);
    });
    return result;
}

void SqlitePreferencesStore::writePreferenceRow(const QString &key, Kind kind, std::int64_t value)
{
    SqliteStatement(m_db, "INSERT OR REPLACE INTO preference (key, kind, value) VALUES (?1, ?2, ?3)")
        .bind(1, key)
        .bind(2, std::int64_t(kind))
        .bind(3, value)
        .run();
}

void SqlitePreferencesStore::setScalar(const QString &key, Kind kind, std::int64_t value)
{
    guarded("write", [&] {
        Transaction transaction(m_db, Transaction::Mode::write);
        SqliteStatement(m_db, "DELETE FROM list_element WHERE key = ?1").bind(1, key).run();
        writePreferenceRow(key, kind, value);
        transaction.commit();
    });
}

std::optional<bool> SqlitePreferencesStore::boolValue(const QString &key) const
{
    const auto value = scalarOfKind(key, Kind::boolean);
    if (!value)
        return std::nullopt;
    return *value != 0;
}

void SqlitePreferencesStore::setBool(const QString &key, bool value)
{
    setScalar(key, Kind::boolean, value ? 1 : 0);
}

std::optional<std::int64_t> SqlitePreferencesStore::integerValue(const QString &key) const
{
    return scalarOfKind(key, Kind::integer);
}

void SqlitePreferencesStore::setInteger(const QString &key, std::int64_t value)
{
    setScalar(key, Kind::integer, value);
}

void SqlitePreferencesStore::remove(const QString &key)
{
    guarded("remove", [&] {
        Transaction transaction(m_db, Transaction::Mode::write);
        SqliteStatement(m_db, "DELETE FROM list_element WHERE key = ?1").bind(1, key).run();
        SqliteStatement(m_db, "DELETE FROM preference WHERE key = ?1").bind(1, key).run();
        transaction.commit();
    });
}

std::optional<QList<QByteArray>> SqlitePreferencesStore::blobList(const QString &key) const
{
    const auto snapshot = blobListSnapshot(key);
    if (!snapshot)
        return std::nullopt;
    QList<QByteArray> blobs;
    blobs.reserve(snapshot->rows.size());
    for (const BlobListRow &row : snapshot->rows)
        blobs.append(row.blob.value_or(QByteArray()));
    return blobs;
}

void SqlitePreferencesStore::setBlobList(const QString &key, const QList<QByteArray> &blobs)
{
    guarded("write", [&] {
        Transaction transaction(m_db, Transaction::Mode::write);
        const std::int64_t revision = nextRevision();
        SqliteStatement(m_db, "DELETE FROM list_element WHERE key = ?1").bind(1, key).run();
        writePreferenceRow(key, Kind::list, revision);
        SqliteStatement insert(m_db, "INSERT INTO list_element (key, position, revision, blob) VALUES (?1, ?2, ?3, ?4)");
        for (qsizetype i = 0; i < blobs.size(); ++i) {
            insert.bind(1, key).bind(2, std::int64_t(i) * positionGap).bind(3, revision).bind(4, blobs[i]);
            insert.run();
            insert.reset();
        }
        transaction.commit();
    });
}

std::int64_t SqlitePreferencesStore::nextRevision()
{
    SqliteStatement next(m_db, "INSERT INTO counter (name, value) VALUES ('revision', 1) "
                               "ON CONFLICT (name) DO UPDATE SET value = value + 1 RETURNING value");
    if (!next.step())
        throw SqliteError(SQLITE_ERROR, QStringLiteral("no revision"));
    const std::int64_t revision = next.integer(0);
    next.run();
    return revision;
}

std::optional<std::int64_t> SqlitePreferencesStore::listRevision(const QString &key) const
{
    SqliteStatement query(m_db, "SELECT kind, value FROM preference WHERE key = ?1");
    query.bind(1, key);
    if (query.step() && query.isInteger(0) && query.integer(0) == std::int64_t(Kind::list) && query.isInteger(1))
        return query.integer(1);
    return std::nullopt;
}

std::optional<BlobListSnapshot> SqlitePreferencesStore::blobListSnapshot(const QString &key,
                                                                         std::int64_t knownRevision,
                                                                         bool preferCompanions) const
{
    std::optional<BlobListSnapshot> result;
    guarded("read", [&] {
        result.reset();
        Transaction transaction(m_db, Transaction::Mode::read);
        const auto revision = listRevision(key);
        if (!revision)
            return;
        BlobListSnapshot snapshot;
        snapshot.revision = *revision;
        // Blobs the reader already has are not read at all; that is what keeps a resync cheap.
        SqliteStatement rows(m_db, "SELECT id, revision, "
                                   "CASE WHEN revision > ?2 AND (?3 = 0 OR companion IS NULL) THEN blob END, "
                                   "CASE WHEN revision > ?2 AND ?3 <> 0 THEN companion END "
                                   "FROM list_element WHERE key = ?1 ORDER BY position, id");
        rows.bind(1, key).bind(2, knownRevision).bind(3, std::int64_t(preferCompanions ? 1 : 0));
        while (rows.step()) {
            BlobListRow row;
            row.rowId = rows.integer(0);
            row.revision = rows.integer(1);
            if (row.revision > knownRevision) {
                if (!rows.isNull(3))
                    row.companion = rows.bytes(3);
                else
                    row.blob = rows.bytes(2);
            }
            snapshot.rows.append(std::move(row));
        }
        transaction.commit();
        result = std::move(snapshot);
    });
    return result;
}

void SqlitePreferencesStore::renumberList(const QString &key, std::int64_t gap)
{
    QList<std::int64_t> ids;
    SqliteStatement query(m_db, "SELECT id FROM list_element WHERE key = ?1 ORDER BY position, id");
    query.bind(1, key);
    while (query.step())
        ids.append(query.integer(0));
    SqliteStatement update(m_db, "UPDATE list_element SET position = ?2 WHERE id = ?1");
    for (qsizetype i = 0; i < ids.size(); ++i) {
        update.bind(1, ids[i]).bind(2, std::int64_t(i) * gap);
        update.run();
        update.reset();
    }
}

// Chooses an order position for every insertion, between the anchor and the element before it.
// Returns false when some group does not fit and the list has to be renumbered first.
bool SqlitePreferencesStore::placeInsertions(const QString &key, const BlobListEdit &edit,
                                             QList<std::int64_t> &positions)
{
    positions = QList<std::int64_t>(edit.insertions.size(), 0);
    QHash<std::int64_t, QList<qsizetype>> groups; // anchor -> indices into edit.insertions
    QList<std::int64_t> anchors;
    for (qsizetype i = 0; i < edit.insertions.size(); ++i) {
        const std::int64_t anchor = edit.insertions[i].beforeRowId;
        if (!groups.contains(anchor))
            anchors.append(anchor);
        groups[anchor].append(i);
    }
    SqliteStatement positionOf(m_db, "SELECT position FROM list_element WHERE key = ?1 AND id = ?2");
    SqliteStatement before(m_db, "SELECT MAX(position) FROM list_element WHERE key = ?1 AND position < ?2");
    SqliteStatement last(m_db, "SELECT MAX(position) FROM list_element WHERE key = ?1");
    for (const std::int64_t anchor : anchors) {
        const QList<qsizetype> &members = groups[anchor];
        const auto count = std::int64_t(members.size());
        if (anchor == 0) {
            last.bind(1, key);
            last.step();
            const std::int64_t start = last.isNull(0) ? -positionGap : last.integer(0);
            last.reset();
            for (std::int64_t t = 0; t < count; ++t)
                positions[members[t]] = start + positionGap * (t + 1);
            continue;
        }
        positionOf.bind(1, key).bind(2, anchor);
        if (!positionOf.step())
            throw SqliteError(SQLITE_MISUSE, QStringLiteral("insertion before an element that is not in the list"));
        const std::int64_t anchorPosition = positionOf.integer(0);
        positionOf.reset();
        before.bind(1, key).bind(2, anchorPosition);
        before.step();
        const bool first = before.isNull(0);
        const std::int64_t previous = first ? 0 : before.integer(0);
        before.reset();
        if (first) {
            for (std::int64_t t = 0; t < count; ++t)
                positions[members[t]] = anchorPosition - positionGap * (count - t);
        } else if (anchorPosition - previous > count) {
            const std::int64_t step = (anchorPosition - previous) / (count + 1);
            for (std::int64_t t = 0; t < count; ++t)
                positions[members[t]] = previous + step * (t + 1);
        } else {
            return false;
        }
    }
    return true;
}

std::expected<BlobListEditResult, BlobListEditError>
SqlitePreferencesStore::editBlobList(const QString &key, std::int64_t expectedRevision, const BlobListEdit &edit)
{
    std::expected<BlobListEditResult, BlobListEditError> result = std::unexpected(BlobListEditError::failed);
    guarded("write", [&] {
        result = std::unexpected(BlobListEditError::failed);
        Transaction transaction(m_db, Transaction::Mode::write);
        const std::optional<std::int64_t> current = listRevision(key);
        if (current.value_or(0) != expectedRevision) {
            result = std::unexpected(BlobListEditError::stale);
            return;
        }
        if (current && edit.isEmpty()) {
            result = BlobListEditResult{*current, {}};
            return;
        }
        const std::int64_t revision = nextRevision();
        if (!current) // nothing or another type under the key: the list replaces it
            SqliteStatement(m_db, "DELETE FROM list_element WHERE key = ?1").bind(1, key).run();
        writePreferenceRow(key, Kind::list, revision);

        QList<std::int64_t> positions;
        if (!placeInsertions(key, edit, positions)) {
            renumberList(key, std::max<std::int64_t>(positionGap, 2 * (std::int64_t(edit.insertions.size()) + 2)));
            if (!placeInsertions(key, edit, positions))
                throw SqliteError(SQLITE_ERROR, QStringLiteral("no room for new list elements"));
        }

        SqliteStatement removal(m_db, "DELETE FROM list_element WHERE key = ?1 AND id = ?2");
        for (const std::int64_t rowId : edit.removals) {
            removal.bind(1, key).bind(2, rowId);
            removal.run();
            removal.reset();
        }
        SqliteStatement replacement(m_db, "UPDATE list_element SET blob = ?3, revision = ?4, companion = ?5 "
                                          "WHERE key = ?1 AND id = ?2");
        for (const BlobListEdit::Replacement &change : edit.replacements) {
            replacement.bind(1, key).bind(2, change.rowId).bind(3, change.blob).bind(4, revision);
            if (!change.companion.isEmpty())
                replacement.bind(5, change.companion);
            replacement.run();
            if (sqlite3_changes(m_db) != 1)
                throw SqliteError(SQLITE_MISUSE, QStringLiteral("replacement of an element that is not in the list"));
            replacement.reset();
        }
        BlobListEditResult done;
        done.revision = revision;
        SqliteStatement insertion(m_db, "INSERT INTO list_element (key, position, revision, blob, companion) "
                                        "VALUES (?1, ?2, ?3, ?4, ?5)");
        for (qsizetype i = 0; i < edit.insertions.size(); ++i) {
            insertion.bind(1, key).bind(2, positions[i]).bind(3, revision).bind(4, edit.insertions[i].blob);
            if (!edit.insertions[i].companion.isEmpty())
                insertion.bind(5, edit.insertions[i].companion);
            insertion.run();
            insertion.reset();
            done.insertedRowIds.append(sqlite3_last_insert_rowid(m_db));
        }
        transaction.commit();
        result = std::move(done);
    });
    return result;
}
