#include "history/ResultHistoryManager.h"
#include "platform/SqlitePreferencesStore.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

namespace {
const QString historyKey = QStringLiteral("HistoryManager");

ResultHistoryModel entryLabelled(const QString &label)
{
    const QList<SpellIssue> issues{{label, label.toUpper(), 1, SpellIssue::Kind::capitalization, "Upper."}};
    return ResultHistoryModel::created(label, label.toUpper(),
                                       {{label, "Orjinal", std::nullopt, std::nullopt},
                                        {label.toUpper(), "Spell Check", std::nullopt, issues}});
}

QStringList labelsOf(const QList<ResultHistoryModel> &entries)
{
    QStringList labels;
    for (const ResultHistoryModel &entry : entries)
        labels.append(entry.orjinal.section(' ', 0, 0));
    return labels;
}

// The stored list read straight from the file: every blob must be a valid entry.
QList<ResultHistoryModel> storedEntries(const QString &path)
{
    SqlitePreferencesStore store(path);
    QList<ResultHistoryModel> entries;
    for (const QByteArray &blob : store.blobList(historyKey).value_or(QList<QByteArray>())) {
        auto entry = ResultHistoryModel::decoded(blob);
        if (!entry)
            qFatal("an undecodable blob is stored: %s", qPrintable(entry.error()));
        entries.append(*entry);
    }
    return entries;
}

void runSql(const QString &path, const char *sql)
{
    sqlite3 *db = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    QCOMPARE(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}
} // namespace

class ResultHistoryManagerTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_folder;
    QString path() const { return m_folder.filePath(QStringLiteral("Preferences.sqlite")); }

    // Three entries stored through a manager, newest ("c") first.
    void storeAbc()
    {
        SqlitePreferencesStore store(path());
        ResultHistoryManager manager(store);
        for (const char *label : {"a", "b", "c"})
            manager.add(entryLabelled(label));
    }

private slots:
    void init()
    {
        QVERIFY(m_folder.isValid());
        for (const QString &name : QDir(m_folder.path()).entryList(QDir::Files))
            QFile::remove(m_folder.filePath(name));
    }

    void firstStartIsEmptyAndWritesNothing()
    {
        SqlitePreferencesStore store(path());
        ResultHistoryManager manager(store);
        QCOMPARE(manager.key(), historyKey);
        QVERIFY(manager.dataset().isEmpty());
        QVERIFY(!store.blobListSnapshot(historyKey));
    }

    void addedEntriesAreNewestFirstAndSurviveRestart()
    {
        QList<ResultHistoryModel> added;
        {
            SqlitePreferencesStore store(path());
            ResultHistoryManager manager(store);
            QSignalSpy changed(&manager, &ResultHistoryManager::datasetChanged);
            for (const char *label : {"a", "b", "c"}) {
                manager.add(entryLabelled(label));
                QCOMPARE(storedEntries(path()), manager.dataset());
            }
            QCOMPARE(changed.size(), 3);
            QCOMPARE(labelsOf(manager.dataset()), QStringList({"c", "b", "a"}));
            added = manager.dataset();
        }
        SqlitePreferencesStore store(path());
        ResultHistoryManager reopened(store);
        QCOMPARE(reopened.dataset(), added); // ids, times, steps, absent and empty values alike
        const QByteArray first = store.blobList(historyKey)->first();
        QVERIFY(first.startsWith("{\"id\":\"" + added.first().id.toString(QUuid::WithoutBraces).toUpper().toLatin1() + "\""));
    }

    void updateReplacesInPlace()
    {
        storeAbc();
        SqlitePreferencesStore store(path());
        ResultHistoryManager manager(store);
        QSignalSpy changed(&manager, &ResultHistoryManager::datasetChanged);
        ResultHistoryModel grown = manager.dataset()[1];
        grown.steps.append({"B", "Translate", "Turkish", std::nullopt});
        manager.update(grown);
        QCOMPARE(manager.dataset()[1], grown);
        QCOMPARE(labelsOf(manager.dataset()), QStringList({"c", "b", "a"}));
        QCOMPARE(storedEntries(path()), manager.dataset());
        QCOMPARE(changed.size(), 1);

        // An entry that is no longer in the list changes nothing.
        const QList<ResultHistoryModel> before = manager.dataset();
        manager.update(entryLabelled("stranger"));
        QCOMPARE(manager.dataset(), before);
        QCOMPARE(storedEntries(path()), before);
        QCOMPARE(changed.size(), 1);
    }

    void deleteRules_data()
    {
        QTest::addColumn<QList<qsizetype>>("positions");
        QTest::addColumn<QStringList>("remaining");
        QTest::addColumn<int>("invalid");
        QTest::newRow("last row is the oldest") << QList<qsizetype>{2} << QStringList{"c", "b"} << 0;
        QTest::newRow("first row") << QList<qsizetype>{0} << QStringList{"b", "a"} << 0;
        QTest::newRow("position equal to count") << QList<qsizetype>{3} << QStringList{"c", "b", "a"} << 1;
        QTest::newRow("negative position") << QList<qsizetype>{-1} << QStringList{"c", "b", "a"} << 1;
        QTest::newRow("several, any order") << QList<qsizetype>{0, 2} << QStringList{"b"} << 0;
        QTest::newRow("repeated position") << QList<qsizetype>{1, 1} << QStringList{"c", "a"} << 0;
        QTest::newRow("valid and invalid") << QList<qsizetype>{7, 1, -2} << QStringList{"c", "a"} << 2;
        QTest::newRow("all") << QList<qsizetype>{1, 0, 2} << QStringList{} << 0;
    }
    void deleteRules()
    {
        QFETCH(QList<qsizetype>, positions);
        QFETCH(QStringList, remaining);
        QFETCH(int, invalid);
        storeAbc();
        SqlitePreferencesStore store(path());
        ResultHistoryManager manager(store);
        for (int i = 0; i < invalid; ++i)
            QTest::ignoreMessage(QtInfoMsg, "Geçersiz indeks.");
        manager.deleteAt(positions);
        QCOMPARE(labelsOf(manager.dataset()), remaining);
        QCOMPARE(storedEntries(path()), manager.dataset());
    }

    void badStoredElementsAreSkippedThenDropped_data()
    {
        QTest::addColumn<QByteArray>("bad");
        QTest::newRow("not JSON") << QByteArray("{oops");
        QTest::newRow("required key missing") << QByteArray(R"({"id":"6F1E0C5A-3B2D-4E8F-9A10-B2C3D4E5F607"})");
        QTest::newRow("wrong type") << QByteArray(R"({"id":1,"orjinal":"o","corrected":"c","steps":[],"createdOn":1})");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("50 MB of brackets") << QByteArray(50 * 1024 * 1024, '[');
        QTest::newRow("50 MB of text") << QByteArray(50 * 1024 * 1024, 'x');
    }
    void badStoredElementsAreSkippedThenDropped()
    {
        QFETCH(QByteArray, bad);
        const ResultHistoryModel newer = entryLabelled("newer");
        const ResultHistoryModel older = entryLabelled("older");
        {
            SqlitePreferencesStore store(path());
            store.setBlobList(historyKey, {newer.encoded(), bad, older.encoded()});
        }
        SqlitePreferencesStore store(path());
        ResultHistoryManager manager(store);
        QCOMPARE(manager.dataset(), QList<ResultHistoryModel>({newer, older}));
        QCOMPARE(store.blobList(historyKey)->size(), 3); // left as it is until the next save

        manager.add(entryLabelled("newest"));
        QCOMPARE(labelsOf(manager.dataset()), QStringList({"newest", "newer", "older"}));
        QCOMPARE(storedEntries(path()), manager.dataset());
    }

    void valueOfAnotherTypeReadsAsEmptyAndIsReplaced()
    {
        SqlitePreferencesStore store(path());
        store.setInteger(historyKey, 5);
        ResultHistoryManager manager(store);
        QVERIFY(manager.dataset().isEmpty());
        QCOMPARE(store.integerValue(historyKey), std::optional<std::int64_t>(5));
        manager.add(entryLabelled("a"));
        QCOMPARE(storedEntries(path()), manager.dataset());
        QVERIFY(!store.integerValue(historyKey));
    }

    void damagedCompanionFallsBackToJson()
    {
        storeAbc();
        const QList<ResultHistoryModel> expected = storedEntries(path());
        runSql(path(), "UPDATE list_element SET companion = x'00ff00'");
        SqlitePreferencesStore store(path());
        ResultHistoryManager manager(store);
        QCOMPARE(manager.dataset(), expected);
    }

    void truncatedFileNeverCrashesStartUp()
    {
        QList<ResultHistoryModel> written;
        {
            SqlitePreferencesStore store(path());
            ResultHistoryManager manager(store);
            for (int i = 0; i < 300; ++i)
                manager.add(entryLabelled(QString::number(i) + " " + QString(1500, 'x')));
            written = manager.dataset();
        }
        runSql(path(), "PRAGMA wal_checkpoint(TRUNCATE)");
        QFile file(path());
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.resize(file.size() / 3));
        file.close();

        QTest::ignoreMessage(QtInfoMsg, QRegularExpression("^Preferences store: .* is not a usable database .*"));
        SqlitePreferencesStore store(path());
        ResultHistoryManager manager(store);
        // What could be carried over is intact and in order; the rest stays in the moved-aside file.
        qsizetype next = 0;
        for (const ResultHistoryModel &entry : manager.dataset()) {
            while (next < written.size() && !(written[next] == entry))
                ++next;
            QVERIFY(next < written.size());
        }
        QCOMPARE(QDir(m_folder.path()).entryList({"Preferences.sqlite.damaged-*"}, QDir::Files).size(), 3);
        manager.add(entryLabelled("after"));
        QCOMPARE(storedEntries(path()), manager.dataset());
    }

    void twoWritersNeverLoseEachOthersWork()
    {
        SqlitePreferencesStore appStore(path());
        SqlitePreferencesStore toolStore(path()); // a second connection, as the command-line tool has
        ResultHistoryManager app(appStore);
        ResultHistoryManager tool(toolStore);

        app.add(entryLabelled("app1"));
        tool.add(entryLabelled("tool1")); // never saw app1, keeps it
        QCOMPARE(labelsOf(tool.dataset()), QStringList({"tool1", "app1"}));
        QCOMPARE(storedEntries(path()), tool.dataset());

        app.add(entryLabelled("app2"));
        QCOMPARE(labelsOf(app.dataset()), QStringList({"app2", "tool1", "app1"}));
        QCOMPARE(storedEntries(path()), app.dataset());

        tool.deleteAt({1}); // app1 as the tool saw it; app2 is not touched
        QCOMPARE(labelsOf(tool.dataset()), QStringList({"app2", "tool1"}));
        QCOMPARE(storedEntries(path()), tool.dataset());

        ResultHistoryModel grown = app.dataset()[2]; // app1, deleted by the tool meanwhile
        grown.steps.append({"x", "Summarize", std::nullopt, std::nullopt});
        app.update(grown);
        QCOMPARE(labelsOf(app.dataset()), QStringList({"app2", "tool1"}));
        QCOMPARE(storedEntries(path()), app.dataset());

        tool.add(entryLabelled("tool2"));
        QSignalSpy changed(&app, &ResultHistoryManager::datasetChanged);
        app.refresh();
        QCOMPARE(changed.size(), 1);
        QCOMPARE(app.dataset(), tool.dataset());
    }

    void twoProcessesAddAtOnce()
    {
        storeAbc();
        const int count = 25;
        QProcess first;
        QProcess second;
        first.start(HISTORY_WRITER_HELPER, {"add", path(), "one", QString::number(count)});
        second.start(HISTORY_WRITER_HELPER, {"add", path(), "two", QString::number(count)});
        QVERIFY(first.waitForFinished(60000) && second.waitForFinished(60000));
        QCOMPARE(first.exitCode(), 0);
        QCOMPARE(second.exitCode(), 0);

        const QList<ResultHistoryModel> stored = storedEntries(path());
        QCOMPARE(stored.size(), 3 + 2 * count);
        QStringList ones;
        QStringList twos;
        for (const ResultHistoryModel &entry : stored) {
            const QString label = entry.orjinal.section(' ', 0, 1);
            if (label.startsWith("one"))
                ones.append(label);
            else if (label.startsWith("two"))
                twos.append(label);
        }
        QStringList expectedOnes;
        QStringList expectedTwos;
        for (int i = count; i >= 1; --i) {
            expectedOnes.append("one " + QString::number(i));
            expectedTwos.append("two " + QString::number(i));
        }
        QCOMPARE(ones, expectedOnes); // every entry there once, each writer's newest first
        QCOMPARE(twos, expectedTwos);
        QCOMPARE(labelsOf(stored.mid(2 * count)), QStringList({"c", "b", "a"}));
    }

    void killedWriterLeavesOldOrNewList()
    {
        qsizetype completed = 0;
        for (int round = 0; round < 8; ++round) {
            QProcess writer;
            writer.start(HISTORY_WRITER_HELPER, {"churn", path()});
            QVERIFY(writer.waitForReadyRead(30000)); // it has written at least once
            QTest::qWait(5 + 7 * round);
            writer.kill(); // SIGKILL: no chance to finish anything
            QVERIFY(writer.waitForFinished(30000));
            const QStringList lines = QString::fromLatin1(writer.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
            QVERIFY(!lines.isEmpty());
            completed = lines.last().toLongLong();

            SqlitePreferencesStore store(path());
            ResultHistoryManager manager(store);
            const QList<ResultHistoryModel> &entries = manager.dataset();
            QCOMPARE(store.blobList(historyKey)->size(), entries.size()); // nothing undecodable
            QVERIFY(entries.size() >= completed);
            // Newest first, numbered down to 1 without a gap; each entry as added (one step) or as
            // updated (two), never anything in between.
            for (qsizetype i = 0; i < entries.size(); ++i) {
                QCOMPARE(entries[i].orjinal.section(' ', 0, 0).toLongLong(), entries.size() - i);
                QCOMPARE(entries[i].steps.first().text, entries[i].orjinal);
                QVERIFY(entries[i].steps.size() == 1 || entries[i].steps.size() == 2);
                if (i > 0 && i < entries.size() - completed)
                    QCOMPARE(entries[i].steps.size(), 2); // reported done before the kill
            }
        }
        QVERIFY(QDir(m_folder.path()).entryList({"Preferences.sqlite.damaged-*"}, QDir::Files).isEmpty());
    }
};

QTEST_GUILESS_MAIN(ResultHistoryManagerTest)
#include "tst_ResultHistoryManager.moc"
