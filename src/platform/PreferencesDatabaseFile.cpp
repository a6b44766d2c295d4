#include "platform/PreferencesDatabaseFile.h"
#include "platform/LogCategories.h"

#include "platform/SqliteStatement.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <iterator>
#include <utility>

#include <sqlite3.h>

namespace {

constexpr int busyTimeoutMilliseconds = 5000;

// The schema, one step per version: a file whose user_version is N has run the first N steps.
// A step that has been released is never changed; a change to the schema is a new step at the end.
const char *const schemaSteps[] = {
    // 1. Files written before the schema carried a version (user_version 0) hold all of this or an
    // older part of it, hence IF NOT EXISTS throughout; their order index gives way to one that
    // also holds the revision.
    R"sql(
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
-- The order and revisions of a list come from the index alone, without touching the elements.
DROP INDEX IF EXISTS list_element_order;
CREATE INDEX IF NOT EXISTS list_element_order_revision ON list_element (key, position, id, revision);
-- Elements that carry no companion are few (written by another tool, or by hand); find them fast.
CREATE INDEX IF NOT EXISTS list_element_without_companion ON list_element (key, revision) WHERE companion IS NULL;
-- An element is found by the start of its companion (for example the id of the value it sums up).
CREATE INDEX IF NOT EXISTS list_element_companion_start ON list_element (key, substr(companion, 1, 32))
    WHERE companion IS NOT NULL;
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
)sql",
    // 2. Every element may carry the words it is found by (search_text), indexed for full-text
    // search. The index mirrors the table row for row (an element without words is an empty
    // document), and the triggers keep it so with every write, from any process, inside the
    // writer's own transaction. An element without search text (written before this step, or by a
    // tool that does not give one) is given its words later by whoever reads the list.
    R"sql(
ALTER TABLE list_element ADD COLUMN search_text TEXT;
-- Holds only the index: the words themselves stay in list_element. The starts of words of up to
-- three letters are indexed too, so a word being typed is found as fast as a whole one.
CREATE VIRTUAL TABLE list_element_search USING fts5(
    search_text, content = 'list_element', content_rowid = 'id', tokenize = 'unicode61 remove_diacritics 2',
    prefix = '1 2 3');
INSERT INTO list_element_search (rowid, search_text) SELECT id, NULL FROM list_element;
CREATE TRIGGER list_element_search_insert AFTER INSERT ON list_element
BEGIN
    INSERT INTO list_element_search (rowid, search_text) VALUES (NEW.id, NEW.search_text);
END;
CREATE TRIGGER list_element_search_delete AFTER DELETE ON list_element
BEGIN
    INSERT INTO list_element_search (list_element_search, rowid, search_text) VALUES ('delete', OLD.id, OLD.search_text);
END;
CREATE TRIGGER list_element_search_update AFTER UPDATE OF search_text ON list_element
    WHEN NEW.search_text IS NOT OLD.search_text
BEGIN
    INSERT INTO list_element_search (list_element_search, rowid, search_text) VALUES ('delete', OLD.id, OLD.search_text);
    INSERT INTO list_element_search (rowid, search_text) VALUES (NEW.id, NEW.search_text);
END;
-- Like the companion: a value rewritten without its words loses them, so a search never finds an
-- element by words it no longer holds.
CREATE TRIGGER list_element_search_text_follows_blob
AFTER UPDATE OF blob ON list_element
    WHEN NEW.search_text IS OLD.search_text AND NEW.search_text IS NOT NULL AND NEW.blob IS NOT OLD.blob
BEGIN
    UPDATE list_element SET search_text = NULL WHERE id = NEW.id;
END;
-- The elements still to be given their words are found without reading the list.
CREATE INDEX list_element_without_search_text ON list_element (key, id) WHERE search_text IS NULL;
)sql",
    // 3. The index keeps which elements hold a word, not where in them: a search asks only that, and
    // a write then costs about half as much. Starts of words are kept for one and two letters (three
    // letters narrow a search enough by themselves). The triggers of step 2 name the index, not its
    // options, so they serve it unchanged; it is built again from the words the elements hold.
    R"sql(
DROP TABLE list_element_search;
CREATE VIRTUAL TABLE list_element_search USING fts5(
    search_text, content = 'list_element', content_rowid = 'id', tokenize = 'unicode61 remove_diacritics 2',
    prefix = '1 2', detail = none, columnsize = 0);
INSERT INTO list_element_search (list_element_search) VALUES ('rebuild');
)sql",
};

// Thrown for a file whose schema is newer than the steps above.
class NewerSchemaError : public SqliteError {
public:
    explicit NewerSchemaError(std::int64_t version)
        : SqliteError(SQLITE_READONLY,
                      QStringLiteral("it was written by a newer version of Quelmark (schema version %1; this "
                                     "version knows up to %2)")
                          .arg(version)
                          .arg(PreferencesDatabaseFile::schemaVersion))
    {
    }
};

// The file's schema version; a newer one than this build knows is never opened for writing,
// since a newer build may rely on rules these steps do not keep.
std::int64_t knownSchemaVersion(sqlite3 *db)
{
    SqliteStatement query(db, "PRAGMA user_version");
    const std::int64_t version = query.step() ? query.integer(0) : 0;
    if (version > PreferencesDatabaseFile::schemaVersion)
        throw NewerSchemaError(version);
    return version;
}

// Runs the steps the file has not run yet, all in one transaction: a crash or a failed step
// leaves the file at its old version, as it was. An up-to-date file is only read.
void upgradeSchema(sqlite3 *db)
{
    if (knownSchemaVersion(db) == PreferencesDatabaseFile::schemaVersion)
        return;
    SqliteTransaction transaction(db, SqliteTransaction::Mode::write);
    // Read again under the write lock: another process may have upgraded the file meanwhile.
    for (std::int64_t version = knownSchemaVersion(db); version < PreferencesDatabaseFile::schemaVersion; ++version) {
        SqliteStatement::execute(db, schemaSteps[version]);
        // A pragma takes no bound parameter; the number is our own.
        SqliteStatement::execute(db,
                                 QByteArray("PRAGMA user_version = " + QByteArray::number(version + 1)).constData());
    }
    transaction.commit();
}

} // namespace

const std::int64_t PreferencesDatabaseFile::schemaVersion = std::int64_t(std::size(schemaSteps));

PreferencesDatabaseFile::PreferencesDatabaseFile(QString filePath)
    : m_filePath(std::move(filePath))
{
    open();
}

PreferencesDatabaseFile::~PreferencesDatabaseFile()
{
    close();
}

sqlite3 *PreferencesDatabaseFile::handle()
{
    if (!m_db)
        openInMemory();
    return m_db;
}

void PreferencesDatabaseFile::open()
{
    QDir().mkpath(QFileInfo(m_filePath).absolutePath());
    try {
        openAt(m_filePath);
        return;
    } catch (const NewerSchemaError &error) {
        if (openForReadingAt(m_filePath)) {
            qCInfo(lcPlatform).noquote() << "Preferences store:" << m_filePath << "is read but never written:"
                                         << QString::fromUtf8(error.what())
                    + ". Preferences changed in this run are not saved.";
            return;
        }
        qCInfo(lcPlatform).noquote() << "Preferences store: cannot read" << m_filePath
                                     << "(" + QString::fromUtf8(error.what())
                + "); preferences are kept in memory only for this run.";
    } catch (const SqliteError &error) {
        if (error.isCorruption()) {
            replaceDamaged(QString::fromUtf8(error.what())); // falls back to memory by itself
            return;
        }
        if (error.isReadOnly() && openForReadingAt(m_filePath)) {
            qCInfo(lcPlatform).noquote() << "Preferences store: cannot write" << m_filePath
                                         << "(" + QString::fromUtf8(error.what())
                    + "); what it holds is read, and nothing is saved until it can be written.";
            return;
        }
        qCInfo(lcPlatform).noquote() << "Preferences store: cannot open" << m_filePath
                                     << "(" + QString::fromUtf8(error.what())
                + "); preferences are kept in memory only for this run.";
    }
    openInMemory();
}

void PreferencesDatabaseFile::openAt(const QString &path)
{
    close();
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        const QString message = QString::fromUtf8(m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc));
        close();
        throw SqliteError(rc, message);
    }
    sqlite3_busy_timeout(m_db, busyTimeoutMilliseconds);
    knownSchemaVersion(m_db); // a newer file is left exactly as it is, its journal mode too
    SqliteStatement::execute(m_db, "PRAGMA journal_mode=WAL");
    // With the write-ahead log a commit survives any crash of the process; only a power cut may
    // lose the newest commits, and the file stays consistent either way.
    SqliteStatement::execute(m_db, "PRAGMA synchronous=NORMAL");
    upgradeSchema(m_db);
    m_inMemory = false;
    m_readOnly = false;
}

bool PreferencesDatabaseFile::openForReadingAt(const QString &path)
{
    // A file in write-ahead-log mode needs its index file beside it even for reading; in a
    // folder where that cannot be made, it is read as a file nobody changes meanwhile.
    const QByteArray unchanging = QUrl::fromLocalFile(path).toEncoded() + "?immutable=1";
    for (const auto &[name, flags] : {std::pair{QFile::encodeName(path), SQLITE_OPEN_READONLY},
                                      std::pair{unchanging, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI}}) {
        close();
        if (sqlite3_open_v2(name.constData(), &m_db, flags, nullptr) != SQLITE_OK)
            continue;
        sqlite3_busy_timeout(m_db, busyTimeoutMilliseconds);
        try {
            // Only a file that already holds our tables is worth reading.
            SqliteStatement tables(m_db,
                                   "SELECT count(*) FROM sqlite_master WHERE type = 'table' "
                                   "AND name IN ('preference', 'list_element')");
            if (tables.step() && tables.integer(0) == 2) {
                m_inMemory = false;
                m_readOnly = true;
                return true;
            }
        } catch (const SqliteError &) {
        }
    }
    close();
    return false;
}

bool PreferencesDatabaseFile::reopenForWriting()
{
    if (!m_readOnly)
        return false;
    try {
        openAt(m_filePath);
        qCInfo(lcPlatform).noquote() << "Preferences store:" << m_filePath << "can be written again.";
        return true;
    } catch (const SqliteError &) {
        openForReadingAt(m_filePath);
        return false;
    }
}

void PreferencesDatabaseFile::openInMemory()
{
    close();
    m_inMemory = true;
    sqlite3_open_v2(":memory:", &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    try {
        upgradeSchema(m_db);
    } catch (const SqliteError &error) {
        qCInfo(lcPlatform).noquote() << "Preferences store: cannot start an in-memory store:" << error.what();
    }
}

void PreferencesDatabaseFile::close()
{
    if (m_db) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

bool PreferencesDatabaseFile::replaceDamaged(const QString &reason)
{
    if (m_inMemory)
        return false;
    close();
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
        qCInfo(lcPlatform).noquote() << "Preferences store:" << m_filePath
                                     << "is not a usable database (" + reason
                + ") and cannot be moved aside; preferences are kept in memory only for this run.";
        openInMemory();
        return false;
    }
    try {
        openAt(m_filePath);
    } catch (const SqliteError &error) {
        qCInfo(lcPlatform).noquote() << "Preferences store: cannot start a new file at" << m_filePath
                                     << "(" + QString::fromUtf8(error.what())
                + "); preferences are kept in memory only for this run.";
        openInMemory();
        return false;
    }
    const int salvaged = salvageFrom(aside);
    qCInfo(lcPlatform).noquote() << "Preferences store:" << m_filePath
                                 << "is not a usable database (" + reason + "); moved it aside to" << aside
                                 << "and started a new one with the" << salvaged << "values that could still be read.";
    return true;
}

std::int64_t PreferencesDatabaseFile::nextRevision(sqlite3 *db)
{
    SqliteStatement next(db,
                         "INSERT INTO counter (name, value) VALUES ('revision', 1) "
                         "ON CONFLICT (name) DO UPDATE SET value = value + 1 RETURNING value");
    if (!next.step())
        throw SqliteError(SQLITE_ERROR, QStringLiteral("no revision"));
    const std::int64_t revision = next.integer(0);
    next.run();
    return revision;
}

int PreferencesDatabaseFile::salvageFrom(const QString &path)
{
    // Best effort: copy every row that can still be read, stopping at the first damaged page.
    sqlite3 *source = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &source, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(source);
        return 0;
    }
    int count = 0;
    try {
        SqliteTransaction transaction(m_db, SqliteTransaction::Mode::write);
        const std::int64_t revision = nextRevision(m_db);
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
            // Companions are left behind: each is rebuilt from its blob by whoever reads the list.
            SqliteStatement read(source, "SELECT id, key, position, blob FROM list_element");
            SqliteStatement write(m_db,
                                  "INSERT OR REPLACE INTO list_element (id, key, position, revision, blob) "
                                  "VALUES (?1, ?2, ?3, ?4, ?5)");
            SqliteStatement markList(m_db, "INSERT OR REPLACE INTO preference (key, kind, value) VALUES (?1, ?2, ?3)");
            while (read.step()) {
                if (!read.isInteger(0) || !read.isInteger(2))
                    continue;
                const QString key = QString::fromUtf8(read.bytes(1));
                write.bind(1, read.integer(0))
                    .bind(2, key)
                    .bind(3, read.integer(2))
                    .bind(4, revision)
                    .bind(5, read.bytes(3));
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
