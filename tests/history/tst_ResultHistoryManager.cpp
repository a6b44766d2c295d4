#include "history/ResultHistoryManager.h"
#include "ForwardingStore.h"
#include "platform/SqlitePreferencesStore.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

#include <sqlite3.h>
#include <unistd.h>

namespace {
const QString historyKey = QStringLiteral("HistoryManager");

ResultHistoryModel entryLabelled(const QString &label)
{
    const QList<SpellIssue> issues{{label, label.toUpper(), 1, SpellIssue::Kind::capitalization, "Upper."}};
    return ResultHistoryModel::created(
        label, label.toUpper(),
        {{label, "Orjinal", std::nullopt, std::nullopt}, {label.toUpper(), "Spell Check", std::nullopt, issues}});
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

// Writes can be made to fail the way a full disk or a held lock makes them fail: an edit that is
// stale is still refused as stale, any other edit fails without writing.
class FailingWritesStore final : public ForwardingStore {
public:
    using ForwardingStore::ForwardingStore;
    bool failWrites = false;

    std::expected<BlobListEditResult, BlobListEditError>
    editBlobList(const QString &key, std::optional<std::int64_t> expectedRevision, const BlobListEdit &edit) override
    {
        if (!failWrites)
            return m_store.editBlobList(key, expectedRevision, edit);
        const auto current = m_store.blobListSnapshot(key, std::numeric_limits<std::int64_t>::max());
        if (expectedRevision && (current ? current->revision : 0) != *expectedRevision)
            return std::unexpected(BlobListEditError::stale);
        return std::unexpected(BlobListEditError::failed);
    }
};

// Counts how often the whole list's order is read, and how many elements and summaries are read.
class OrderReadCountingStore final : public ForwardingStore {
public:
    using ForwardingStore::ForwardingStore;
    mutable int orderReads = 0;
    mutable int elementReads = 0;
    mutable qsizetype summaryReads = 0;

    std::optional<BlobListSnapshot> blobListSnapshot(const QString &key, std::int64_t knownRevision,
                                                     SnapshotValues values) const override
    {
        ++orderReads;
        return ForwardingStore::blobListSnapshot(key, knownRevision, values);
    }
    std::optional<QByteArray> blobListElement(const QString &key, std::int64_t rowId) const override
    {
        ++elementReads;
        return ForwardingStore::blobListElement(key, rowId);
    }
    std::optional<QList<std::pair<std::int64_t, QByteArray>>>
    blobListCompanions(const QString &key, const QList<std::int64_t> &rowIds) const override
    {
        summaryReads += rowIds.size();
        return ForwardingStore::blobListCompanions(key, rowIds);
    }
};

// Files are checked against whom the process acts as. Root may act as nobody for a while
// (a read-only folder means nothing to root); anyone else stays who they are.
class ActingAsNobody {
public:
    ActingAsNobody()
    {
        if (geteuid() == 0)
            m_switched = setegid(65534) == 0 && seteuid(65534) == 0;
    }
    ~ActingAsNobody() { back(); }
    void back()
    {
        if (m_switched) {
            (void)seteuid(0);
            (void)setegid(0);
            m_switched = false;
        }
    }

private:
    bool m_switched = false;
};

void setMode(const QString &path, QFile::Permissions permissions)
{
    QVERIFY(QFile::setPermissions(path, permissions));
}

void runSql(const QString &path, const char *sql)
{
    sqlite3 *db = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    QCOMPARE(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// Every stored element's bytes, in list order, decodable or not.
QList<QByteArray> storedBlobs(const QString &path)
{
    SqlitePreferencesStore store(path);
    return store.blobList(historyKey).value_or(QList<QByteArray>());
}

// Damages the stored bytes of the entry whose orjinal is `label`. With `keepSummary` what the
// history rows show of it stays, as a damaged disk would leave it; a rewrite through SQL drops it.
void damageEntry(const QString &path, const QString &label, bool keepSummary)
{
    const QByteArray where = "CAST(blob AS TEXT) LIKE '%\"orjinal\":\"" + label.toUtf8() + "\"%'";
    const QByteArray sql = "CREATE TEMP TABLE kept AS SELECT id, companion FROM list_element WHERE " + where
        + ";"
          "UPDATE list_element SET blob = substr(blob, 1, 50) WHERE id IN (SELECT id FROM kept);"
        + (keepSummary ? QByteArray(
               "UPDATE list_element SET companion = (SELECT companion FROM kept WHERE kept.id = list_element.id) "
               "WHERE id IN (SELECT id FROM kept);")
                       : QByteArray());
    runSql(path, sql.constData());
}
// Follows a manager's finer signals the way a list view does, on a copy of the ids in order:
// after every operation the copy must equal the history, and the signals say what they did.
class FineSignalReplay {
public:
    explicit FineSignalReplay(ResultHistoryManager &manager)
        : m_manager(manager)
    {
        ids = idsNow();
        QObject::connect(&manager, &ResultHistoryManager::entryInserted, &m_context, [this](int position) {
            said.append("inserted " + QString::number(position));
            if (position < 0 || position > ids.size())
                said.append("(outside the list)");
            else
                ids.insert(position, idAt(position));
        });
        QObject::connect(&manager, &ResultHistoryManager::entryRemoved, &m_context, [this](int position) {
            said.append("removed " + QString::number(position));
            if (position < 0 || position >= ids.size())
                said.append("(outside the list)");
            else
                ids.removeAt(position);
        });
        QObject::connect(&manager, &ResultHistoryManager::entryReplaced, &m_context, [this](int position) {
            said.append("replaced " + QString::number(position));
            if (ids.value(position) != idAt(position))
                said.append("(another entry is there)");
        });
        QObject::connect(&manager, &ResultHistoryManager::datasetReset, &m_context, [this] {
            said.append("reset");
            ids = idsNow();
        });
        QObject::connect(&manager, &ResultHistoryManager::datasetChanged, &m_context,
                         [this] { said.append("changed"); });
    }

    // The ids as the history has them now, read without reading the list's order when it has
    // not been read yet.
    QList<QUuid> idsNow() const
    {
        QList<QUuid> now;
        for (const HistoryEntrySummary &summary : m_manager.dataset().newest(1000))
            now.append(summary.id);
        return now;
    }
    QStringList said;
    QList<QUuid> ids;

private:
    QUuid idAt(int position) const { return m_manager.dataset().newest(position + 1).value(position).id; }

    ResultHistoryManager &m_manager;
    QObject m_context;
};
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
        QVERIFY(manager.dataset().toList().isEmpty());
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
                QCOMPARE(storedEntries(path()), manager.dataset().toList());
            }
            QCOMPARE(changed.size(), 3);
            QCOMPARE(labelsOf(manager.dataset().toList()), QStringList({"c", "b", "a"}));
            added = manager.dataset().toList();
        }
        SqlitePreferencesStore store(path());
        ResultHistoryManager reopened(store);
        QCOMPARE(reopened.dataset().toList(), added); // ids, times, steps, absent and empty values alike
        const QByteArray first = store.blobList(historyKey)->first();
        QVERIFY(first.startsWith("{\"id\":\"" + added.first().id.toString(QUuid::WithoutBraces).toUpper().toLatin1()
                                 + "\""));
    }

    void updateReplacesInPlace()
    {
        storeAbc();
        SqlitePreferencesStore store(path());
        ResultHistoryManager manager(store);
        QSignalSpy changed(&manager, &ResultHistoryManager::datasetChanged);
        ResultHistoryModel grown = manager.dataset().toList()[1];
        grown.steps.append({"B", "Translate", "Turkish", std::nullopt});
        manager.update(grown);
        QCOMPARE(manager.dataset().toList()[1], grown);
        QCOMPARE(labelsOf(manager.dataset().toList()), QStringList({"c", "b", "a"}));
        QCOMPARE(storedEntries(path()), manager.dataset().toList());
        QCOMPARE(changed.size(), 1);

        // An entry that is no longer in the list changes nothing.
        const QList<ResultHistoryModel> before = manager.dataset().toList();
        manager.update(entryLabelled("stranger"));
        QCOMPARE(manager.dataset().toList(), before);
        QCOMPARE(storedEntries(path()), before);
        QCOMPARE(changed.size(), 1);
    }

    // Each change says what it did to the list: a row inserted, removed or replaced at a position,
    // or, when another process's work came in with it, that anything may have changed. Followed
    // signal by signal, the list comes out as the history is, before the list's order was read too.
    void fineSignalsSayWhatChanged_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("listRead");
        QTest::addColumn<QStringList>("said");
        const QStringList nothing{};
        QTest::newRow("add") << "add" << true << QStringList{"inserted 0", "changed"};
        QTest::newRow("add before the list is read") << "add" << false << QStringList{"inserted 0", "changed"};
        QTest::newRow("add while writes fail") << "add failing" << true << QStringList{"inserted 0", "changed"};
        QTest::newRow("update") << "update b" << true << QStringList{"replaced 1", "changed"};
        QTest::newRow("modify before the list is read") << "modify a" << false << QStringList{"replaced 2", "changed"};
        QTest::newRow("update of a missing entry") << "update stranger" << true << nothing;
        QTest::newRow("delete one") << "delete 1" << true << QStringList{"removed 1", "changed"};
        QTest::newRow("delete several") << "delete 0 2" << true << QStringList{"removed 2", "removed 0", "changed"};
        QTest::newRow("delete outside the list") << "delete 5" << true << nothing;
        QTest::newRow("refresh, nothing new") << "refresh" << true << nothing;
        QTest::newRow("refresh after another process added")
            << "elsewhere add, refresh" << true << QStringList{"reset", "changed"};
        QTest::newRow("refresh after another process deleted")
            << "elsewhere delete, refresh" << true << QStringList{"reset", "changed"};
        QTest::newRow("refresh after another process changed an entry")
            << "elsewhere update, refresh" << true << QStringList{"reset", "changed"};
        QTest::newRow("add after another process added")
            << "elsewhere add, add" << true << QStringList{"reset", "changed"};
        QTest::newRow("update after another process added")
            << "elsewhere add, update b" << true << QStringList{"reset", "changed"};
        QTest::newRow("delete several after another process added")
            << "elsewhere add, delete 0 2" << true << QStringList{"reset", "changed"};
        QTest::newRow("delete after another process deleted the same entry")
            << "elsewhere delete, delete 0" << true << QStringList{"reset", "changed"};
    }
    void fineSignalsSayWhatChanged()
    {
        QFETCH(QString, action);
        QFETCH(bool, listRead);
        QFETCH(QStringList, said);
        storeAbc();
        SqlitePreferencesStore appFile(path());
        FailingWritesStore appStore(appFile);
        SqlitePreferencesStore toolFile(path());
        ResultHistoryManager app(appStore);
        ResultHistoryManager tool(toolFile);
        if (listRead)
            QCOMPARE(app.dataset().size(), 3);
        FineSignalReplay replay(app);
        QCOMPARE(replay.ids.size(), 3);
        const QUuid idOfB = replay.ids.at(1);

        for (const QString &step : action.split(", ")) {
            if (step == "add") {
                app.add(entryLabelled("d"));
            } else if (step == "add failing") {
                appStore.failWrites = true;
                app.add(entryLabelled("d"));
                QVERIFY(!app.isSaved());
            } else if (step == "update b") {
                ResultHistoryModel grown = *app.entryWithId(idOfB);
                grown.steps.append({"B!", "Summarize", std::nullopt, std::nullopt});
                app.update(grown);
            } else if (step == "modify a") {
                QVERIFY(app.modify(replay.ids.at(2), [](ResultHistoryModel &entry) { entry.corrected = "A!"; }));
            } else if (step == "update stranger") {
                app.update(entryLabelled("stranger"));
            } else if (step.startsWith("delete ")) {
                QList<qsizetype> positions;
                for (const QString &position : step.mid(7).split(' '))
                    positions.append(position.toLongLong());
                if (positions == QList<qsizetype>{5})
                    QTest::ignoreMessage(QtInfoMsg, "Geçersiz indeks.");
                app.deleteAt(positions);
            } else if (step == "refresh") {
                app.refresh();
            } else if (step == "elsewhere add") {
                tool.add(entryLabelled("tool"));
            } else if (step == "elsewhere delete") {
                tool.deleteAt({0});
            } else if (step == "elsewhere update") {
                ResultHistoryModel grown = *tool.entryWithId(idOfB);
                grown.corrected = "B from the tool";
                tool.update(grown);
            } else {
                QFAIL(qPrintable("unknown step " + step));
            }
        }
        QCOMPARE(replay.said, said);
        QCOMPARE(replay.ids, replay.idsNow());
        for (qsizetype i = 0; i < replay.ids.size(); ++i)
            QCOMPARE(app.dataset().summaryAt(i).id, replay.ids.at(i));
    }

    void saveWritesAnyListExactly()
    {
        // Arbitrary lists, changed anywhere, moved, repeated, shrunk and grown: whatever is saved
        // is what is stored, while only the changed elements are written.
        SqlitePreferencesStore store(path());
        ResultHistoryManager manager(store);
        QRandomGenerator random(20261213);
        QList<ResultHistoryModel> list;
        for (int round = 0; round < 150; ++round) {
            const int changes = 1 + random.bounded(4);
            for (int c = 0; c < changes; ++c) {
                const qsizetype size = list.size();
                switch (size == 0 ? 0 : random.bounded(5)) {
                case 0:
                    list.insert(random.bounded(size + 1), entryLabelled("n" + QString::number(round)));
                    break;
                case 1:
                    list.removeAt(random.bounded(size));
                    break;
                case 2:
                    list[random.bounded(size)].corrected += "!";
                    break;
                case 3:
                    list.move(random.bounded(size), random.bounded(size));
                    break;
                case 4:
                    list.insert(random.bounded(size + 1), list[random.bounded(size)]); // same id twice
                    break;
                }
            }
            manager.save(list, manager.key());
            QCOMPARE(storedEntries(path()), list);
        }
        QVERIFY(manager.dataset().toList().isEmpty()); // save never touches the dataset
        SqlitePreferencesStore reopened(path());
        QCOMPARE(ResultHistoryManager(reopened).dataset().toList(), list);
    }

    void otherKeysAreSeparateLists()
    {
        storeAbc();
        SqlitePreferencesStore store(path());
        ResultHistoryManager manager(store);
        const QList<ResultHistoryModel> other{entryLabelled("x")};
        manager.save(other, "Elsewhere");
        QCOMPARE(manager.load("Elsewhere"), other);
        QCOMPARE(manager.load(manager.key()), manager.dataset().toList());
        QCOMPARE(labelsOf(manager.dataset().toList()), QStringList({"c", "b", "a"}));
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
        QCOMPARE(labelsOf(manager.dataset().toList()), remaining);
        QCOMPARE(storedEntries(path()), manager.dataset().toList());
    }

    void badStoredElementsAreSkippedAndKept_data()
    {
        QTest::addColumn<QByteArray>("bad");
        QTest::newRow("not JSON") << QByteArray("{oops");
        QTest::newRow("required key missing") << QByteArray(R"({"id":"6F1E0C5A-3B2D-4E8F-9A10-B2C3D4E5F607"})");
        QTest::newRow("wrong type") << QByteArray(R"({"id":1,"orjinal":"o","corrected":"c","steps":[],"createdOn":1})");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("50 MB of brackets") << QByteArray(qsizetype(50) * 1024 * 1024, '[');
    }
    // Whatever is stored and is not an entry is not listed, and its bytes stay as they are,
    // through every later change.
    void badStoredElementsAreSkippedAndKept()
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
        QCOMPARE(manager.dataset().toList(), QList<ResultHistoryModel>({newer, older}));

        manager.add(entryLabelled("newest"));
        ResultHistoryModel grown = manager.dataset()[2];
        grown.steps.append({"more", "Rewrite", std::nullopt, std::nullopt});
        manager.update(grown);
        manager.deleteAt({1});
        QCOMPARE(labelsOf(manager.dataset().toList()), QStringList({"newest", "older"}));
        const QList<QByteArray> stored = storedBlobs(path());
        QCOMPARE(stored.size(), 3);
        QCOMPARE(stored.at(1), bad);
        QCOMPARE(ResultHistoryModel::decoded(stored.at(2)).value(), grown);
    }

    // An entry whose stored bytes are damaged is never written over: not by an update made from
    // what its row shows, nor by a change; its bytes stay, and reading it says it is unreadable
    // (or, when not even its row can be shown, it is not listed).
    void aDamagedEntryIsNeverWrittenOver_data()
    {
        QTest::addColumn<bool>("keepSummary");
        QTest::newRow("its row is still shown") << true;
        QTest::newRow("nothing of it can be shown") << false;
    }
    void aDamagedEntryIsNeverWrittenOver()
    {
        QFETCH(bool, keepSummary);
        storeAbc();
        const QUuid damagedId = storedEntries(path()).at(1).id;
        damageEntry(path(), "b", keepSummary);
        const QByteArray damaged = storedBlobs(path()).at(1);

        SqlitePreferencesStore store(path());
        ResultHistoryManager manager(store);
        QCOMPARE(manager.dataset().size(), keepSummary ? 3 : 2);
        if (keepSummary) {
            QCOMPARE(manager.dataset().summaryAt(1).id, damagedId);
            QCOMPARE(manager.dataset().read(1).error(), EntryReadFailure::unreadable);
            manager.update(manager.dataset()[1]); // the stand-in its row shows
        }
        const EntryRead opened = manager.entryWithId(damagedId);
        QCOMPARE(opened.error(), keepSummary ? EntryReadFailure::unreadable : EntryReadFailure::missing);
        QSignalSpy changed(&manager, &ResultHistoryManager::datasetChanged);
        const EntryRead changedEntry = manager.modify(damagedId, [](ResultHistoryModel &entry) {
            entry.steps.append({"x", "Summarize", std::nullopt, std::nullopt});
        });
        QVERIFY(!changedEntry);
        QCOMPARE(changed.size(), 0);

        manager.add(entryLabelled("d"));
        QCOMPARE(storedBlobs(path()).size(), 4);
        QCOMPARE(storedBlobs(path()).at(2), damaged);
        QVERIFY(manager.isSaved());
    }

    // A change is applied to the entry as stored when it is written: the steps another process
    // added after this one read the entry stay. Also when the write fails at first and goes out
    // later, after yet another step was added elsewhere.
    void aChangeIsWrittenOntoTheEntryAsStoredThen_data()
    {
        QTest::addColumn<bool>("firstWriteFails");
        QTest::addColumn<QStringList>("stored");
        QTest::newRow("written at once") << false << QStringList{"b", "B, reviewed", "tool 1", "B in Greek"};
        QTest::newRow("written later") << true << QStringList{"b", "B, reviewed", "tool 1", "tool 2", "B in Greek"};
    }
    void aChangeIsWrittenOntoTheEntryAsStoredThen()
    {
        QFETCH(bool, firstWriteFails);
        QFETCH(QStringList, stored);
        storeAbc();
        SqlitePreferencesStore appFile(path());
        FailingWritesStore appStore(appFile);
        ResultHistoryManager app(appStore);
        const ResultHistoryModel shown = app.dataset()[1];
        const auto addStepElsewhere = [&](const QString &text) {
            QProcess writer;
            writer.start(HISTORY_WRITER_HELPER, {"step", path(), shown.id.toString(), text});
            QVERIFY(writer.waitForFinished(30000));
            QCOMPARE(writer.exitCode(), 0);
        };
        const auto textsOf = [](const ResultHistoryModel &entry) {
            QStringList texts;
            for (const ResultHistoryStepModel &step : entry.steps)
                texts.append(step.text);
            return texts;
        };
        addStepElsewhere("tool 1");

        appStore.failWrites = firstWriteFails;
        const EntryRead changed = app.modify(shown.id, [](ResultHistoryModel &entry) {
            entry.steps[1].text = "B, reviewed";
            entry.steps.append({"B in Greek", "Translate", "Greek", std::nullopt});
        });
        QVERIFY(changed);
        QCOMPARE(textsOf(*changed), QStringList({"b", "B, reviewed", "tool 1", "B in Greek"}));
        QCOMPARE(app.isSaved(), !firstWriteFails);
        // Until it is written, this process reads the entry with its change.
        QCOMPARE(*app.entryWithId(shown.id), *changed);
        QCOMPARE(app.dataset()[1], *changed);

        if (firstWriteFails) {
            addStepElsewhere("tool 2");
            appStore.failWrites = false;
            app.refresh();
            QVERIFY(app.isSaved());
        }
        QCOMPARE(textsOf(storedEntries(path()).at(1)), stored);
        QCOMPARE(textsOf(*app.entryWithId(shown.id)), stored);
        QCOMPARE(labelsOf(storedEntries(path())), QStringList({"c", "b", "a"}));
    }

    // Opening an entry by its id reads that entry and nothing else: not the list, not the other
    // entries, not their summaries; wherever it stands in the list.
    void openingByIdReadsOnlyThatEntry()
    {
        QList<QUuid> ids;
        {
            SqlitePreferencesStore store(path());
            ResultHistoryManager manager(store);
            for (int i = 0; i < 300; ++i) {
                manager.add(entryLabelled("e" + QString::number(i)));
                ids.append(manager.dataset().summaryAt(0).id);
            }
        }
        SqlitePreferencesStore store(path());
        OrderReadCountingStore counting(store);
        ResultHistoryManager manager(counting);
        for (const qsizetype position : {0, 150, 299}) {
            const QUuid id = ids.at(299 - position);
            counting.elementReads = 0;
            const EntryRead entry = manager.entryWithId(id);
            QVERIFY(entry);
            QCOMPARE(entry->id, id);
            QCOMPARE(counting.elementReads, 1);
        }
        QCOMPARE(counting.orderReads, 0);
        QCOMPARE(counting.summaryReads, 0);
        QCOMPARE(manager.entryWithId(QUuid::createUuid()).error(), EntryReadFailure::missing);

        // Entries written without summaries (by another program) are found too.
        runSql(path(), "UPDATE list_element SET companion = NULL WHERE id = (SELECT MAX(id) FROM list_element)");
        QCOMPARE(manager.entryWithId(ids.last())->id, ids.last());
    }

    void valueOfAnotherTypeReadsAsEmptyAndIsReplaced()
    {
        SqlitePreferencesStore store(path());
        store.setInteger(historyKey, 5);
        ResultHistoryManager manager(store);
        QVERIFY(manager.dataset().toList().isEmpty());
        QCOMPARE(store.integerValue(historyKey), std::optional<std::int64_t>(5));
        manager.add(entryLabelled("a"));
        QCOMPARE(storedEntries(path()), manager.dataset().toList());
        QVERIFY(!store.integerValue(historyKey));
    }

    void damagedCompanionFallsBackToJson()
    {
        storeAbc();
        const QList<ResultHistoryModel> expected = storedEntries(path());
        runSql(path(), "UPDATE list_element SET companion = x'00ff00'");
        SqlitePreferencesStore store(path());
        ResultHistoryManager manager(store);
        QCOMPARE(manager.dataset().toList(), expected);
    }

    // The main screen's rows come from the head of the list alone, and show what the whole list
    // would show, also when elements there are damaged or written without summaries.
    void newestMatchesTheWholeList_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("readsWholeOrder");
        QTest::newRow("written by the app") << "app" << false;
        QTest::newRow("without summaries") << "bare" << false;
        QTest::newRow("damaged summaries") << "damaged summaries" << false;
        QTest::newRow("not an entry in front") << "bad first" << true;
        QTest::newRow("no list yet") << "none" << true;
    }
    void newestMatchesTheWholeList()
    {
        QFETCH(QString, stored);
        QFETCH(bool, readsWholeOrder);
        const QList<QByteArray> abc{entryLabelled("c").encoded(), entryLabelled("b").encoded(),
                                    entryLabelled("a").encoded()};
        if (stored == "app" || stored == "damaged summaries")
            storeAbc();
        if (stored == "damaged summaries")
            runSql(path(), "UPDATE list_element SET companion = x'00ff00'");
        if (stored == "bare" || stored == "bad first") {
            SqlitePreferencesStore store(path());
            store.setBlobList(historyKey, stored == "bare" ? abc : QList<QByteArray>{"{oops"} + abc);
        }
        SqlitePreferencesStore store(path());

        OrderReadCountingStore counting(store);
        ResultHistoryManager manager(counting);
        const QList<HistoryEntrySummary> newest = manager.dataset().newest(2);
        QCOMPARE(counting.orderReads > 0, readsWholeOrder);

        ResultHistoryManager whole(store);
        QList<HistoryEntrySummary> expected;
        for (qsizetype i = 0; i < std::min<qsizetype>(2, whole.dataset().size()); ++i)
            expected.append(whole.dataset().summaryAt(i));
        QCOMPARE(newest, expected);
        QCOMPARE(newest.size(), stored == "none" ? 0 : 2);
        // Once the list is loaded, the same rows come from it.
        QCOMPARE(manager.dataset().size(), whole.dataset().size());
        QCOMPARE(manager.dataset().newest(2), expected);
    }

    // A folder that cannot be written: the history still shows what was saved, a new entry is
    // kept but reported unsaved, nothing is moved aside, and it is written once the folder can be.
    void aReadOnlyFolderShowsTheHistoryAndSavesOnceWritable()
    {
        storeAbc();
        const QString folder = m_folder.path();
        const auto readable = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
        const auto enterable = QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
        const auto writable = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
        setMode(path(), readable);
        setMode(folder, readable | enterable);
        {
            ActingAsNobody nobody;
            SqlitePreferencesStore store(path());
            ResultHistoryManager manager(store);
            QCOMPARE(labelsOf(manager.dataset().toList()), QStringList({"c", "b", "a"}));
            manager.add(entryLabelled("new"));
            QVERIFY(!manager.isSaved());
            QCOMPARE(labelsOf(manager.dataset().toList()), QStringList({"new", "c", "b", "a"}));

            nobody.back();
            setMode(folder, readable | enterable | writable);
            setMode(path(), readable | writable);
            ActingAsNobody again;
            manager.refresh();
            QVERIFY(manager.isSaved());
        }
        QCOMPARE(labelsOf(storedEntries(path())), QStringList({"new", "c", "b", "a"}));
        QVERIFY(QDir(folder).entryList({"Preferences.sqlite.damaged-*"}, QDir::Files).isEmpty());
        setMode(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // The window's recent rows read only the head of the list; what another process adds next
    // must still reach them when the file changes.
    void anotherProcessesWorkReachesAViewOfTheHeadOnly()
    {
        storeAbc();
        SqlitePreferencesStore appFile(path());
        SqlitePreferencesStore toolFile(path());
        ResultHistoryManager app(appFile);
        ResultHistoryManager tool(toolFile);
        QCOMPARE(app.dataset().newest(1).first().preview, QStringLiteral("C"));
        tool.add(entryLabelled("d"));

        QSignalSpy changed(&app, &ResultHistoryManager::datasetChanged);
        app.refresh();
        QCOMPARE(changed.size(), 1);
        QCOMPARE(app.dataset().newest(1).first().preview, QStringLiteral("D"));
        QCOMPARE(labelsOf(app.dataset().toList()), QStringList({"d", "c", "b", "a"}));
    }

    void truncatedFileNeverCrashesStartUp()
    {
        QList<ResultHistoryModel> written;
        {
            SqlitePreferencesStore store(path());
            ResultHistoryManager manager(store);
            for (int i = 0; i < 300; ++i)
                manager.add(entryLabelled(QString::number(i) + " " + QString(1500, 'x')));
            written = manager.dataset().toList();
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
        for (const ResultHistoryModel &entry : manager.dataset().toList()) {
            while (next < written.size() && !(written[next] == entry))
                ++next;
            QVERIFY(next < written.size());
        }
        QStringList damaged = QDir(m_folder.path()).entryList({"Preferences.sqlite.damaged-*"}, QDir::Files);
        damaged.removeIf([](const QString &name) { return name.endsWith("-wal") || name.endsWith("-shm"); });
        QCOMPARE(damaged.size(), 1);
        manager.add(entryLabelled("after"));
        QCOMPARE(storedEntries(path()), manager.dataset().toList());
    }

    // An entry is found by any word of its original, its corrected text or any step's text, as
    // stored after every kind of change; the answer is in list order.
    void searchFindsEntriesByEveryText()
    {
        SqlitePreferencesStore store(path());
        ResultHistoryManager manager(store);
        const auto found = [&](const QString &typed) {
            QStringList labels;
            for (const qsizetype position : manager.search(typed))
                labels.append(manager.dataset().at(position).orjinal.section(' ', 0, 0));
            return labels;
        };
        manager.add(ResultHistoryModel::created("one teh cat", "one the cat", {}));
        manager.add(ResultHistoryModel::created("two dogg", "two dog",
                                                {{"Deux chiens été", "Translate", "French", std::nullopt}}));
        manager.add(ResultHistoryModel::created("three cats", "three cats", {}));
        QCOMPARE(found("teh"), QStringList({"one"})); // the original only
        QCOMPARE(found("dog"), QStringList({"two"})); // the corrected text only
        QCOMPARE(found("ETE chiens"), QStringList({"two"})); // a step, case and accents aside
        QCOMPARE(found("cat"), QStringList({"three", "one"})); // newest first; "cat" as typed so far
        QCOMPARE(found("cats thr"), QStringList({"three"})); // every word; only the last as a start
        QCOMPARE(found("cat thr"), QStringList());
        QCOMPARE(found("  "), QStringList());

        // A step added later is found; a deleted entry is not.
        manager.modify(manager.dataset().at(2).id, [](ResultHistoryModel &entry) {
            entry.steps.append({"A cat sat", "Rewrite", std::nullopt, std::nullopt});
        });
        QCOMPARE(found("sat"), QStringList({"one"}));
        manager.deleteAt({0});
        QCOMPARE(found("cat"), QStringList({"one"}));
        QVERIFY(!manager.isIndexing()); // written with their words: nothing to index

        // Another process's entries are found once the manager has taken its work in.
        QProcess writer;
        writer.start(HISTORY_WRITER_HELPER, {"add", path(), "zebra", "2"});
        QVERIFY(writer.waitForFinished(30000));
        QCOMPARE(writer.exitCode(), 0);
        manager.refresh();
        QCOMPARE(found("zebra"), QStringList({"zebra", "zebra"}));
        QCOMPARE(manager.dataset().at(manager.search("zebra 1").value(0)).orjinal.section(' ', 0, 1), "zebra 1");
    }

    // A history written before the index (or by a tool that gives no words) is indexed in the
    // background, a batch per step, with its progress told; a search finds it all afterwards.
    void olderHistoryIsIndexedOnFirstOpen()
    {
        {
            SqlitePreferencesStore store(path());
            QList<QByteArray> blobs;
            for (int i = 0; i < 250; ++i)
                blobs.append(ResultHistoryModel::created(QString("entry%1 quokka").arg(i), "x", {}).encoded());
            blobs.insert(10, "not an entry");
            QVERIFY(store.setBlobList(historyKey, blobs)); // no words, no summaries
        }
        SqlitePreferencesStore store(path());
        ResultHistoryManager manager(store);
        QCOMPARE(manager.search("quokka").size(), 0); // not indexed yet
        QSignalSpy progress(&manager, &ResultHistoryManager::indexingChanged);
        QVERIFY(progress.wait());
        QVERIFY(manager.isIndexing());
        QVERIFY(manager.indexingProgress() > 0 && manager.indexingProgress() < 1);
        QTRY_VERIFY(!manager.isIndexing());
        QVERIFY(progress.size() >= 3); // several batches, each told
        QCOMPARE(manager.search("quokka").size(), 250);
        QCOMPARE(manager.search("entry17 quokka").size(), 1);
        QCOMPARE(store.blobListCountWithoutSearchText(historyKey), 0); // the stray element too: never looked at again

        // Reopened, nothing is indexed again; an element rewritten without words is, at once by indexAll().
        runSql(path(), "UPDATE list_element SET search_text = NULL WHERE id IN (SELECT id FROM list_element LIMIT 3)");
        ResultHistoryManager again(store);
        again.indexAll();
        QCOMPARE(store.blobListCountWithoutSearchText(historyKey), 0);
        QCOMPARE(again.search("quokka").size(), 250);
    }

    void twoWritersNeverLoseEachOthersWork()
    {
        SqlitePreferencesStore appStore(path());
        SqlitePreferencesStore toolStore(path()); // a second connection, as the command-line tool has
        ResultHistoryManager app(appStore);
        ResultHistoryManager tool(toolStore);

        app.add(entryLabelled("app1"));
        tool.add(entryLabelled("tool1")); // never saw app1, keeps it
        QCOMPARE(labelsOf(tool.dataset().toList()), QStringList({"tool1", "app1"}));
        QCOMPARE(storedEntries(path()), tool.dataset().toList());

        app.add(entryLabelled("app2"));
        QCOMPARE(labelsOf(app.dataset().toList()), QStringList({"app2", "tool1", "app1"}));
        QCOMPARE(storedEntries(path()), app.dataset().toList());

        tool.deleteAt({1}); // app1 as the tool saw it; app2 is not touched
        QCOMPARE(labelsOf(tool.dataset().toList()), QStringList({"app2", "tool1"}));
        QCOMPARE(storedEntries(path()), tool.dataset().toList());

        ResultHistoryModel grown = app.dataset().toList()[2]; // app1, deleted by the tool meanwhile
        grown.steps.append({"x", "Summarize", std::nullopt, std::nullopt});
        app.update(grown);
        QCOMPARE(labelsOf(app.dataset().toList()), QStringList({"app2", "tool1"}));
        QCOMPARE(storedEntries(path()), app.dataset().toList());

        tool.add(entryLabelled("tool2"));
        QSignalSpy changed(&app, &ResultHistoryManager::datasetChanged);
        app.refresh();
        QCOMPARE(changed.size(), 1);
        QCOMPARE(app.dataset().toList(), tool.dataset().toList());
    }

    void interleavedWritersAgreeWithTheFile()
    {
        SqlitePreferencesStore firstStore(path());
        SqlitePreferencesStore secondStore(path());
        ResultHistoryManager first(firstStore);
        ResultHistoryManager second(secondStore);
        QRandomGenerator random(1123);
        int added = 0;
        for (int step = 0; step < 120; ++step) {
            ResultHistoryManager &writer = random.bounded(2) ? first : second;
            const qsizetype size = writer.dataset().toList().size();
            const int action = size == 0 ? 0 : random.bounded(3);
            if (action == 0) {
                writer.add(entryLabelled("e" + QString::number(++added)));
            } else if (action == 1) {
                ResultHistoryModel changed = writer.dataset().toList()[random.bounded(size)];
                changed.steps.append({"s", "Rewrite", std::nullopt, std::nullopt});
                writer.update(changed);
            } else {
                writer.deleteAt({random.bounded(size)});
            }
            QCOMPARE(storedEntries(path()), writer.dataset().toList());
        }
        first.refresh();
        second.refresh();
        QCOMPARE(first.dataset().toList(), second.dataset().toList());
        QCOMPARE(storedEntries(path()), first.dataset().toList());
    }

    // Another process wrote first, so the write is refused as stale; after merging its work the
    // retried write fails too (disk full, busy). The change must stay and go out with the next write.
    void changeSurvivesAFailedWriteAfterAMerge_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("expected"); // after the change and one more add
        QTest::newRow("add") << "add" << QStringList{"next", "new", "tool", "c", "b", "a"};
        QTest::newRow("update") << "update" << QStringList{"next", "tool", "c", "b+", "a"};
        QTest::newRow("delete") << "delete" << QStringList{"next", "tool", "c", "a"};
    }
    void changeSurvivesAFailedWriteAfterAMerge()
    {
        QFETCH(QString, change);
        QFETCH(QStringList, expected);
        storeAbc();
        SqlitePreferencesStore appFile(path());
        SqlitePreferencesStore toolFile(path());
        FailingWritesStore appStore(appFile);
        ResultHistoryManager app(appStore);
        ResultHistoryManager tool(toolFile);
        QCOMPARE(labelsOf(app.dataset().toList()), QStringList({"c", "b", "a"}));
        tool.add(entryLabelled("tool"));

        QSignalSpy savedChanged(&app, &ResultHistoryManager::isSavedChanged);
        appStore.failWrites = true;
        if (change == "add") {
            app.add(entryLabelled("new"));
        } else if (change == "update") {
            ResultHistoryModel grown = app.dataset()[1];
            grown.orjinal = "b+";
            app.update(grown);
        } else {
            app.deleteAt({1});
        }
        QStringList shown = expected.mid(1);
        QCOMPARE(labelsOf(app.dataset().toList()), shown); // the tool's entry merged, the change kept
        QCOMPARE(labelsOf(storedEntries(path())), QStringList({"tool", "c", "b", "a"})); // nothing written
        QVERIFY(!app.isSaved()); // the window says so
        QCOMPARE(savedChanged.size(), 1);

        appStore.failWrites = false;
        app.add(entryLabelled("next"));
        QVERIFY(app.isSaved());
        QCOMPARE(savedChanged.size(), 2);
        QCOMPARE(labelsOf(app.dataset().toList()), expected);
        QCOMPARE(storedEntries(path()), app.dataset().toList());
    }

    void deletingSeveralAfterAMergeDeletesWhatTheUserChose()
    {
        storeAbc();
        SqlitePreferencesStore appStore(path());
        SqlitePreferencesStore toolStore(path());
        ResultHistoryManager app(appStore);
        ResultHistoryManager tool(toolStore);
        QCOMPARE(labelsOf(app.dataset().toList()), QStringList({"c", "b", "a"}));

        // Meanwhile the tool adds an entry and grows "c" by a step.
        tool.add(entryLabelled("tool"));
        ResultHistoryModel grown = tool.dataset()[1];
        grown.steps.append({"C!", "Summarize", std::nullopt, std::nullopt});
        tool.update(grown);

        // The user deletes "c" and "a" as the app showed them; the first removal meets the tool's work.
        QSignalSpy changed(&app, &ResultHistoryManager::datasetChanged);
        app.deleteAt({0, 2});
        QCOMPARE(labelsOf(app.dataset().toList()), QStringList({"tool", "b"}));
        QCOMPARE(storedEntries(path()), app.dataset().toList());
        QCOMPARE(changed.size(), 1);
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
        QCOMPARE(labelsOf(stored.mid(qsizetype(2) * count)), QStringList({"c", "b", "a"}));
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
            const QStringList lines
                = QString::fromLatin1(writer.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
            QVERIFY(!lines.isEmpty());
            completed = lines.last().toLongLong();

            SqlitePreferencesStore store(path());
            ResultHistoryManager manager(store);
            const QList<ResultHistoryModel> &entries = manager.dataset().toList();
            QCOMPARE(store.blobList(historyKey)->size(), entries.size()); // nothing undecodable
            // Everything reported done is there; at most the next add got in before the kill.
            QVERIFY(entries.size() == completed || entries.size() == completed + 1);
            QCOMPARE(entries[entries.size() - completed].steps.size(), 2);
            // The search index holds exactly what the list holds, and finds what was written last.
            runSql(path(), "INSERT INTO list_element_search (list_element_search, rank) VALUES ('integrity-check', 1)");
            QCOMPARE(manager.search(QString::number(completed) + " x").size(), 1);
            // Newest first, numbered down to 1 without a gap; each entry as added (one step) or as
            // updated (two), never anything in between.
            for (qsizetype i = 0; i < entries.size(); ++i) {
                QCOMPARE(entries[i].orjinal.section(' ', 0, 0).toLongLong(), entries.size() - i);
                QCOMPARE(entries[i].steps.first().text, entries[i].orjinal);
                QVERIFY(entries[i].steps.size() == 1 || entries[i].steps.size() == 2);
            }
        }
        QVERIFY(QDir(m_folder.path()).entryList({"Preferences.sqlite.damaged-*"}, QDir::Files).isEmpty());
    }
};

QTEST_GUILESS_MAIN(ResultHistoryManagerTest)
#include "tst_ResultHistoryManager.moc"
