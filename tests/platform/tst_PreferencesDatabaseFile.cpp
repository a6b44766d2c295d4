#include "platform/PreferencesDatabaseFile.h"
#include "platform/SqlitePreferencesStore.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

#include <algorithm>

namespace {

using Rows = QList<QByteArrayList>;

// A preferences file as written before the schema carried a version (see fixtures/README.md).
const QString unversionedFixture = QStringLiteral(PREFERENCES_FIXTURES "/Preferences-unversioned.sqlite");

// Every row the query returns, each value tagged with its type and given as stored, so that rows
// compare byte for byte. Read behind the store's back, on a connection of its own.
Rows rowsOf(const QString &path, const char *sql)
{
    Rows rows;
    sqlite3 *db = nullptr;
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK
        || sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
        rows.append(QByteArrayList{"error", sqlite3_errmsg(db)});
    }
    while (statement && sqlite3_step(statement) == SQLITE_ROW) {
        QByteArrayList row;
        for (int column = 0; column < sqlite3_column_count(statement); ++column) {
            const int type = sqlite3_column_type(statement, column);
            const auto *bytes = static_cast<const char *>(sqlite3_column_blob(statement, column));
            row.append(QByteArray::number(type) + ':' + QByteArray(bytes, sqlite3_column_bytes(statement, column)));
        }
        rows.append(row);
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

// The schema's objects as SQLite keeps them, with the statements that made them.
Rows schemaOf(const QString &path)
{
    return rowsOf(path, "SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY name");
}

// Every value the file holds: preferences, list elements with their companions, the counters.
// (Not the elements' search text, which a file gains with the schema's second step.)
Rows contentOf(const QString &path)
{
    return rowsOf(path, "SELECT 'preference', * FROM preference ORDER BY key")
        + rowsOf(path,
                 "SELECT 'list_element', id, key, position, revision, companion, blob FROM list_element ORDER BY id")
        + rowsOf(path, "SELECT 'counter', * FROM counter ORDER BY name")
        + rowsOf(path, "SELECT 'sqlite_sequence', * FROM sqlite_sequence ORDER BY name");
}

std::int64_t userVersion(const QString &path)
{
    const Rows rows = rowsOf(path, "PRAGMA user_version");
    return rows.size() == 1 ? rows[0][0].mid(2).toLongLong() : -1;
}

bool hasObject(const QString &path, const QByteArray &name)
{
    const Rows schema = schemaOf(path);
    return std::any_of(schema.cbegin(), schema.cend(),
                       [&](const QByteArrayList &row) { return row[1] == "3:" + name; });
}

void runSql(const QString &path, const QByteArray &sql)
{
    sqlite3 *db = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    QCOMPARE(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What a build from before the revision index kept: the first order index, none of the later ones.
const QByteArray olderBuild = "DROP INDEX list_element_order_revision; DROP INDEX list_element_without_companion; "
                              "DROP INDEX list_element_companion_start; "
                              "CREATE INDEX list_element_order ON list_element (key, position);";

} // namespace

class PreferencesDatabaseFileTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_folder;
    // The schema as the last build without versions wrote it.
    Rows m_unversionedSchema;
    // That file's schema once every step ran.
    Rows m_upgradedSchema;
    QString path() const { return m_folder.filePath(QStringLiteral("Preferences.sqlite")); }

    // The fixture in the temporary folder, changed by `sql` into the file of another build.
    void prepare(const QByteArray &sql)
    {
        QVERIFY(QFile::copy(unversionedFixture, path()));
        QVERIFY(QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner));
        if (!sql.isEmpty())
            runSql(path(), sql);
    }

private slots:
    void initTestCase()
    {
        // Read from a copy: even a reader leaves a log index beside a file in write-ahead-log mode.
        QVERIFY(m_folder.isValid());
        prepare({});
        m_unversionedSchema = schemaOf(path());
        QVERIFY(!m_unversionedSchema.isEmpty());
        {
            PreferencesDatabaseFile file(path());
            QVERIFY(!file.isInMemory() && !file.isReadOnly());
        }
        m_upgradedSchema = schemaOf(path());
        // The later steps only add: every object of the first one stays as it was, the list's
        // table aside, which gains the search text.
        for (const QByteArrayList &object : std::as_const(m_unversionedSchema)) {
            if (object[1] != "3:list_element")
                QVERIFY2(m_upgradedSchema.contains(object), object[1].constData());
        }
        QVERIFY(hasObject(path(), "list_element_search"));
        QFile::remove(path());
    }

    void init()
    {
        QVERIFY(m_folder.isValid());
        for (const QString &name : QDir(m_folder.path()).entryList(QDir::Files))
            QFile::remove(m_folder.filePath(name));
    }

    void freshFileHasTheSchemaOfAnUpgradedOne()
    {
        {
            PreferencesDatabaseFile file(path());
            QVERIFY(!file.isInMemory());
        }
        QCOMPARE(userVersion(path()), PreferencesDatabaseFile::schemaVersion);
        // The steps build exactly what an upgrade of the last build without versions has, statement
        // for statement.
        QCOMPARE(schemaOf(path()), m_upgradedSchema);
    }

    void olderFileIsUpgradedInPlace_data()
    {
        QTest::addColumn<QByteArray>("madeBy");
        QTest::newRow("written before versions") << QByteArray();
        QTest::newRow("written by an older build") << olderBuild;
    }
    void olderFileIsUpgradedInPlace()
    {
        QFETCH(QByteArray, madeBy);
        prepare(madeBy);
        QCOMPARE(userVersion(path()), 0);
        const Rows content = contentOf(path());
        QCOMPARE(content.size(), 4 + 2 + 1 + 1);

        {
            SqlitePreferencesStore store(path());
            QVERIFY(store.isOnDisk());
            QCOMPARE(store.boolValue("hasCompletedOnboarding"), std::optional<bool>(true));
            QCOMPARE(store.boolValue("checkOffline"), std::optional<bool>(false));
            QCOMPARE(store.integerValue("queryCount"), std::optional<std::int64_t>(2));
            // The list is read through its order index, which an older file lacked.
            const auto history = store.blobListSnapshot("HistoryManager");
            QVERIFY(history);
            QCOMPARE(history->rows.size(), 2);
        }
        QCOMPARE(userVersion(path()), PreferencesDatabaseFile::schemaVersion);
        QCOMPARE(schemaOf(path()), m_upgradedSchema);
        QCOMPARE(contentOf(path()), content);
        // The elements wait for whoever reads the list to give them their words.
        QCOMPARE(rowsOf(path(), "SELECT count(*) FROM list_element WHERE search_text IS NULL"), Rows({{"1:2"}}));

        // An up-to-date file runs no step again: an object the first step drops stays where it is.
        runSql(path(), "CREATE INDEX list_element_order ON list_element (key, position)");
        const Rows schema = schemaOf(path());
        {
            PreferencesDatabaseFile file(path());
            QVERIFY(!file.isInMemory() && !file.isReadOnly());
        }
        QVERIFY(hasObject(path(), "list_element_order"));
        QCOMPARE(schemaOf(path()), schema);
        QCOMPARE(userVersion(path()), PreferencesDatabaseFile::schemaVersion);
        QCOMPARE(contentOf(path()), content);
    }

    // A file whose index kept word positions (the second step's) gets the lighter index, built
    // from the words its elements hold, and is found by them at once.
    void indexWithPositionsIsBuiltAgainWithout()
    {
        {
            SqlitePreferencesStore store(path());
            QVERIFY(
                store.editBlobList("list", 0, {{}, {}, {{0, "1", {}, QString("Grüße aus Köln")}, {0, "2", {}, {}}}}));
        }
        runSql(path(),
               "DROP TABLE list_element_search; "
               "CREATE VIRTUAL TABLE list_element_search USING fts5(search_text, content = 'list_element', "
               "content_rowid = 'id', tokenize = 'unicode61 remove_diacritics 2', prefix = '1 2 3'); "
               "INSERT INTO list_element_search (list_element_search) VALUES ('rebuild'); "
               "PRAGMA user_version = 2;");
        {
            SqlitePreferencesStore store(path());
            QVERIFY(store.isOnDisk());
            QCOMPARE(store.blobListSearch("list", {"koln", "gr"})->size(), 1);
            QVERIFY(
                store.editBlobList("list", std::nullopt, {{}, {}, {{BlobListEdit::front, "3", {}, QString("Köln")}}}));
            QCOMPARE(store.blobListSearch("list", {"Köln"})->size(), 2);
        }
        QCOMPARE(userVersion(path()), PreferencesDatabaseFile::schemaVersion);
        QCOMPARE(schemaOf(path()), m_upgradedSchema);
        runSql(path(), "INSERT INTO list_element_search (list_element_search, rank) VALUES ('integrity-check', 1)");
    }

    void failedUpgradeLeavesTheFileAsItWas()
    {
        // A name the first step needs is taken, so the step fails halfway, after the drop.
        prepare(olderBuild + "CREATE TABLE list_element_companion_start (x);");
        const Rows schema = schemaOf(path());
        const Rows content = contentOf(path());
        QTest::ignoreMessage(QtInfoMsg,
                             QRegularExpression("^Preferences store: cannot open .*Preferences.sqlite .*"
                                                "list_element_companion_start.*kept in memory only"));
        {
            PreferencesDatabaseFile file(path());
            QVERIFY(file.isInMemory());
        }
        QCOMPARE(userVersion(path()), 0);
        QCOMPARE(schemaOf(path()), schema);
        QVERIFY(hasObject(path(), "list_element_order"));
        QCOMPARE(contentOf(path()), content);
    }

    // A newer build may rely on rules this one does not know; its file is read, never written.
    void newerFileIsReadAndNeverWritten()
    {
        prepare(QByteArray("PRAGMA journal_mode=DELETE; CREATE TABLE added_later (x); PRAGMA user_version = ")
                + QByteArray::number(PreferencesDatabaseFile::schemaVersion + 1));
        const QByteArray original = bytesOf(path());

        QTest::ignoreMessage(QtInfoMsg,
                             QRegularExpression("^Preferences store: .*Preferences.sqlite is read but never "
                                                "written: it was written by a newer version .*not saved"));
        {
            SqlitePreferencesStore store(path());
            QCOMPARE(store.boolValue("hasCompletedOnboarding"), std::optional<bool>(true));
            QCOMPARE(store.blobList("HistoryManager").value_or(QList<QByteArray>()).size(), 2);
            QTest::ignoreMessage(QtInfoMsg, QRegularExpression("^Preferences store: write failed: .*readonly"));
            QVERIFY(!store.setBool("hasCompletedOnboarding", false));
            QCOMPARE(store.boolValue("hasCompletedOnboarding"), std::optional<bool>(true));
        }
        // Not a byte changed, its journal mode neither.
        QCOMPARE(bytesOf(path()), original);
        QVERIFY(!QFile::exists(path() + "-wal"));
    }
};

QTEST_GUILESS_MAIN(PreferencesDatabaseFileTest)
#include "tst_PreferencesDatabaseFile.moc"
