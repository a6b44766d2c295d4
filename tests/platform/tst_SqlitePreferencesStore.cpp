#include "platform/FullTextQuery.h"
#include "platform/SqlitePreferencesStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

namespace {
QList<QByteArray> blobsOf(const BlobListSnapshot &snapshot)
{
    QList<QByteArray> blobs;
    for (const BlobListRow &row : snapshot.rows)
        blobs.append(row.blob.value_or("<not read>"));
    return blobs;
}

// Runs SQL on the file behind the store's back, as another tool or a hostile edit would.
void runSql(const QString &path, const char *sql)
{
    sqlite3 *db = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    QCOMPARE(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

QStringList damagedCopies(const QString &folder)
{
    QStringList files = QDir(folder).entryList({QStringLiteral("Preferences.sqlite.damaged-*")}, QDir::Files);
    // The damaged file's log and index travel with it under the same name plus their suffix.
    files.removeIf([](const QString &name) { return name.endsWith("-wal") || name.endsWith("-shm"); });
    return files;
}
} // namespace

using Values = RevisionedListStore::SnapshotValues;

class SqlitePreferencesStoreTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_folder;
    QString path() const { return m_folder.filePath(QStringLiteral("Preferences.sqlite")); }

private slots:
    void init()
    {
        QVERIFY(m_folder.isValid());
        for (const QString &name : QDir(m_folder.path()).entryList(QDir::Files))
            QFile::remove(m_folder.filePath(name));
    }

    void defaultFileFollowsXdgDataHome()
    {
        QCoreApplication::setOrganizationName(QString());
        QCoreApplication::setApplicationName(QStringLiteral("Quelmark"));
        qputenv("XDG_DATA_HOME", m_folder.path().toUtf8());
        QCOMPARE(SqlitePreferencesStore::defaultFilePath(), m_folder.path() + "/Quelmark/Preferences.sqlite");
        qunsetenv("XDG_DATA_HOME");
    }

    void valuesSurviveReopening()
    {
        {
            SqlitePreferencesStore store(path());
            store.setBool("hasCompletedOnboarding", true);
            store.setInteger("queryCount", std::numeric_limits<std::int64_t>::min());
            store.setBlobList("list", {"first", QByteArray(), QByteArray("\0bin\xff", 5)});
            store.setInteger("gone", 1);
            store.remove("gone");
        }
        SqlitePreferencesStore store(path());
        QCOMPARE(store.boolValue("hasCompletedOnboarding"), std::optional<bool>(true));
        QCOMPARE(store.integerValue("queryCount"),
                 std::optional<std::int64_t>(std::numeric_limits<std::int64_t>::min()));
        QCOMPARE(store.blobList("list"),
                 std::optional<QList<QByteArray>>({"first", QByteArray(), QByteArray("\0bin\xff", 5)}));
        QVERIFY(!store.integerValue("gone"));
        QVERIFY(!store.boolValue("never set"));
        QVERIFY(!store.blobList("never set"));
    }

    void otherTypeReadsAsAbsent_data()
    {
        QTest::addColumn<int>("storedAs");
        QTest::newRow("bool") << 0;
        QTest::newRow("integer") << 1;
        QTest::newRow("list") << 2;
    }
    void otherTypeReadsAsAbsent()
    {
        QFETCH(int, storedAs);
        SqlitePreferencesStore store(path());
        if (storedAs == 0)
            store.setBool("key", true);
        else if (storedAs == 1)
            store.setInteger("key", 1);
        else
            store.setBlobList("key", {"1"});
        QCOMPARE(store.boolValue("key").has_value(), storedAs == 0);
        QCOMPARE(store.integerValue("key").has_value(), storedAs == 1);
        QCOMPARE(store.blobList("key").has_value(), storedAs == 2);
        QCOMPARE(store.blobListSnapshot("key").has_value(), storedAs == 2);
    }

    void editWritesOnlyAtTheExpectedRevision()
    {
        SqlitePreferencesStore first(path());
        SqlitePreferencesStore second(path()); // another connection, as another process has
        first.setInteger("key", 7);
        // Nothing of list type yet: revision 0, and the new list replaces the integer.
        auto created = first.editBlobList("key", 0, {{}, {}, {{0, "a", {}}, {0, "b", {}}}});
        QVERIFY(created);
        QCOMPARE(created->insertedRowIds.size(), 2);
        QVERIFY(!first.integerValue("key"));

        // The other connection moves the list on; the first one's edit is refused and changes nothing.
        auto moved = second.editBlobList("key", created->revision, {{}, {}, {{0, "c", {}}}});
        QVERIFY(moved);
        const auto refused = first.editBlobList("key", created->revision, {{created->insertedRowIds[0]}, {}, {}});
        QCOMPARE(refused.error(), BlobListEditError::stale);
        QCOMPARE(first.blobList("key"), std::optional<QList<QByteArray>>({"a", "b", "c"}));

        // Only elements written after a known revision are read again.
        const auto snapshot = first.blobListSnapshot("key", created->revision);
        QCOMPARE(snapshot->revision, moved->revision);
        QCOMPARE(blobsOf(*snapshot), QList<QByteArray>({"<not read>", "<not read>", "c"}));
    }

    void editPlacesElements()
    {
        SqlitePreferencesStore store(path());
        auto start = store.editBlobList("list", 0, {{}, {}, {{0, "b", {}}, {0, "d", {}}}});
        const std::int64_t b = start->insertedRowIds[0];
        const std::int64_t d = start->insertedRowIds[1];
        // In front, between, in place of a removed element, replaced, at the end; all at once.
        BlobListEdit edit;
        edit.insertions = {{b, "a1", {}}, {d, "c", {}}, {b, "a2", {}}, {0, "e", {}}};
        edit.replacements = {{d, "D", {}}};
        auto done = store.editBlobList("list", start->revision, edit);
        QVERIFY(done);
        QCOMPARE(store.blobList("list"), std::optional<QList<QByteArray>>({"a1", "a2", "b", "c", "D", "e"}));
        edit = {};
        edit.removals = {b};
        edit.insertions = {{b, "B", {}}};
        done = store.editBlobList("list", done->revision, edit);
        QCOMPARE(store.blobList("list"), std::optional<QList<QByteArray>>({"a1", "a2", "B", "c", "D", "e"}));

        // Many insertions into one gap force the list to be renumbered; order still holds.
        std::int64_t revision = done->revision;
        const std::int64_t anchor = done->insertedRowIds[0];
        QList<QByteArray> expected = {"a1", "a2"};
        for (int round = 0; round < 30; ++round) {
            const QByteArray blob = QByteArray::number(round);
            done = store.editBlobList("list", revision, {{}, {}, {{anchor, blob, {}}}});
            QVERIFY(done);
            revision = done->revision;
            expected.append(blob);
        }
        expected += QList<QByteArray>({"B", "c", "D", "e"});
        QCOMPARE(store.blobList("list"), std::optional<QList<QByteArray>>(expected));
    }

    void companionNeverOutlivesItsBlob()
    {
        SqlitePreferencesStore store(path());
        auto done = store.editBlobList("list", 0, {{}, {}, {{0, "json", "fast"}}});
        QVERIFY(done);
        const std::int64_t rowId = done->insertedRowIds[0];
        QCOMPARE(store.blobListSnapshot("list", 0, Values::companionsOrBlobs)->rows[0].companion,
                 std::optional<QByteArray>("fast"));
        QVERIFY(!store.blobListSnapshot("list", 0, Values::companionsOrBlobs)->rows[0].blob);
        QCOMPARE(store.blobListSnapshot("list")->rows[0].blob, std::optional<QByteArray>("json"));

        // Rewritten without a companion, through the store or behind its back: the old one is gone.
        done = store.editBlobList("list", done->revision, {{}, {{rowId, "json2", {}}}, {}});
        QVERIFY(done);
        QCOMPARE(store.blobListSnapshot("list", 0, Values::companionsOrBlobs)->rows[0].blob,
                 std::optional<QByteArray>("json2"));
        QVERIFY(store.editBlobList("list", done->revision, {{}, {{rowId, "json3", "fast3"}}, {}}));
        QCOMPARE(store.blobListSnapshot("list", 0, Values::companionsOrBlobs)->rows[0].companion,
                 std::optional<QByteArray>("fast3"));
        runSql(path(), "UPDATE list_element SET blob = 'edited'");
        const BlobListRow row = store.blobListSnapshot("list", 0, Values::companionsOrBlobs)->rows[0];
        QCOMPARE(row.blob, std::optional<QByteArray>("edited"));
        QVERIFY(!row.companion);
    }

    // The full-text index follows every write: through the store, through another connection and
    // behind the store's back; and it stays consistent with the table throughout.
    void searchTextFollowsEveryWrite()
    {
        SqlitePreferencesStore store(path());
        SqlitePreferencesStore other(path());
        const auto found = [&](const QStringList &words) { return store.blobListSearch("list", words).value(); };
        const auto integrityHolds = [&] {
            runSql(path(), "INSERT INTO list_element_search (list_element_search, rank) VALUES ('integrity-check', 1)");
        };
        auto done = store.editBlobList(
            "list", 0, {{}, {}, {{0, "1", "c1", QString("Grüße aus Köln")}, {0, "2", "c2", QString("Kölsch bitte")}}});
        QVERIFY(done);
        const std::int64_t first = done->insertedRowIds[0];
        const std::int64_t second = done->insertedRowIds[1];
        QCOMPARE(found({"köln"}), QList<std::int64_t>({first}));
        QCOMPARE(found({"KOLN"}), QList<std::int64_t>({first})); // case and accents aside
        QCOMPARE(found({"köl"}), QList<std::int64_t>({first, second})); // the last word as a start
        QCOMPARE(found({"bitte", "köl"}), QList<std::int64_t>({second})); // every word
        QCOMPARE(found({"kö", "gruse"}), QList<std::int64_t>()); // only the last word as a start
        integrityHolds();

        // Rewritten with new words: only the new ones find it. Without words: nothing does.
        done = store.editBlobList("list", done->revision, {{}, {{first, "1b", "c1", QString("Bonn")}}, {}});
        QVERIFY(done);
        QCOMPARE(found({"köln"}), QList<std::int64_t>());
        QCOMPARE(found({"bonn"}), QList<std::int64_t>({first}));
        done = store.editBlobList("list", done->revision, {{}, {{first, "1c", "c1", std::nullopt}}, {}});
        QVERIFY(done);
        QCOMPARE(found({"bonn"}), QList<std::int64_t>());
        QCOMPARE(store.blobListCountWithoutSearchText("list"), 1);
        // The same words written again with a changed value still find it.
        done = store.editBlobList("list", done->revision, {{}, {{second, "2b", "c2", QString("Kölsch bitte")}}, {}});
        QVERIFY(done);
        QCOMPARE(found({"bitte"}), QList<std::int64_t>({second}));
        integrityHolds();

        // Another connection inserts in front and removes: this one finds what it wrote, in list order.
        const auto otherDone = other.editBlobList("list", done->revision,
                                                  {{second}, {}, {{BlobListEdit::front, "0", "c0", QString("bitte")}}});
        QVERIFY(otherDone);
        QCOMPARE(found({"bitte"}), QList<std::int64_t>({otherDone->insertedRowIds[0]}));
        integrityHolds();

        // A value rewritten behind the store's back loses its words; so does a removed list.
        runSql(path(), "UPDATE list_element SET blob = 'edited'");
        QCOMPARE(found({"bitte"}), QList<std::int64_t>());
        QCOMPARE(store.blobListCountWithoutSearchText("list"), 2);
        integrityHolds();
        QVERIFY(store.remove("list"));
        QCOMPARE(found({"bitte"}), QList<std::int64_t>());
        integrityHolds();
    }

    // Elements without words are given them later, unless they changed meanwhile.
    void searchTextIsGivenLater()
    {
        SqlitePreferencesStore store(path());
        QVERIFY(store.setBlobList("list", {"a", "b", "c"})); // written without words
        QCOMPARE(store.blobListCountWithoutSearchText("list"), 3);
        const auto waiting = store.blobListWithoutSearchText("list", 2);
        QVERIFY(waiting);
        QCOMPARE(waiting->size(), 2);
        QCOMPARE(waiting->at(0).blob, std::optional<QByteArray>("a"));
        // The second element is written again before its words arrive: they are not taken.
        QVERIFY(store.editBlobList("list", store.blobListSnapshot("list")->revision,
                                   {{}, {{waiting->at(1).rowId, "b2", {}, std::nullopt}}, {}}));
        QVERIFY(store.setBlobListSearchTexts("list",
                                             {{waiting->at(0).rowId, waiting->at(0).revision, "alpha"},
                                              {waiting->at(1).rowId, waiting->at(1).revision, "beta"}}));
        QCOMPARE(store.blobListSearch("list", {"alpha"}), std::optional(QList<std::int64_t>{waiting->at(0).rowId}));
        QCOMPARE(store.blobListSearch("list", {"beta"}), std::optional<QList<std::int64_t>>(QList<std::int64_t>()));
        QCOMPARE(store.blobListCountWithoutSearchText("list"), 2);
        // Giving words does not move the list on: a reader's copy stays current.
        const std::int64_t revision = store.blobListSnapshot("list")->revision;
        QVERIFY(store.setBlobListSearchTexts("list", {{waiting->at(1).rowId, revision, "beta"}}));
        QCOMPARE(store.blobListSnapshot("list")->revision, revision);
    }

    // Whatever the user types is only ever words to look for: no character changes the query.
    void typedWordsNeverBecomeQuerySyntax_data()
    {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QList<int>>("found"); // positions in the list below
        QTest::newRow("plain") << QStringList{"apple"} << QList<int>{0, 1, 2};
        QTest::newRow("prefix while typing") << QStringList{"app"} << QList<int>{0, 1, 2, 3};
        QTest::newRow("every word") << QStringList{"apple", "pie"} << QList<int>{1, 2};
        QTest::newRow("only the last word as a start") << QStringList{"app", "pie"} << QList<int>{};
        QTest::newRow("a quote") << QStringList{"\"apple"} << QList<int>{0, 1, 2};
        QTest::newRow("unbalanced quotes") << QStringList{"a\"\"pple\""} << QList<int>{};
        QTest::newRow("a star") << QStringList{"app*", "pie"} << QList<int>{};
        QTest::newRow("star alone") << QStringList{"*"} << QList<int>{};
        QTest::newRow("NEAR") << QStringList{"NEAR(apple", "pie)"} << QList<int>{2};
        QTest::newRow("near as a word") << QStringList{"near"} << QList<int>{2};
        QTest::newRow("parentheses") << QStringList{"(apple)"} << QList<int>{0, 1, 2};
        QTest::newRow("a column filter") << QStringList{"search_text:apple"} << QList<int>{};
        QTest::newRow("colon inside a word") << QStringList{"a:b"} << QList<int>{4};
        QTest::newRow("minus") << QStringList{"-apple"} << QList<int>{0, 1, 2};
        QTest::newRow("NOT") << QStringList{"apple", "NOT", "pie"} << QList<int>{};
        QTest::newRow("OR") << QStringList{"pie", "OR", "banana"} << QList<int>{};
        QTest::newRow("caret") << QStringList{"^apple"} << QList<int>{0, 1, 2};
        QTest::newRow("plus") << QStringList{"apple+pie"} << QList<int>{1, 2};
    }
    void typedWordsNeverBecomeQuerySyntax()
    {
        QFETCH(QStringList, words);
        QFETCH(QList<int>, found);
        SqlitePreferencesStore store(path());
        const QStringList texts = {"apple", "apple pie", "near (apple OR pie)", "application", "a:b NOT"};
        BlobListEdit edit;
        for (const QString &text : texts)
            edit.insertions.append({0, text.toUtf8(), {}, text});
        const auto done = store.editBlobList("list", 0, edit);
        QVERIFY(done);
        QList<std::int64_t> expected;
        for (const int position : found)
            expected.append(done->insertedRowIds[position]);
        QCOMPARE(store.blobListSearch("list", words), std::optional<QList<std::int64_t>>(expected));
    }

    void typedWordsBecomeQuotedStrings()
    {
        QCOMPARE(FullTextQuery::matchExpression({}), QString());
        QCOMPARE(FullTextQuery::matchExpression({"new", "york"}), QString(R"("new" "york"*)"));
        // Split where the index splits text: each quoted string is one word of the index.
        QCOMPARE(FullTextQuery::matchExpression({R"(say"hi")", "x"}), QString(R"("say" "hi" "x"*)"));
        QCOMPARE(FullTextQuery::matchExpression({"don't", "NEAR(caf\u00e9"}),
                 QString("\"don\" \"t\" \"NEAR\" \"caf\u00e9\"*"));
        QCOMPARE(FullTextQuery::matchExpression({"*", "--"}), QString());
    }

    void partsOfAListAreReadOnTheirOwn()
    {
        SqlitePreferencesStore store(path());
        SqlitePreferencesStore other(path());
        auto done = store.editBlobList("list", 0, {{}, {}, {{0, "b", "B"}, {0, "c", {}}}});
        QVERIFY(done);
        const std::int64_t b = done->insertedRowIds[0];
        const std::int64_t c = done->insertedRowIds[1];

        // In front without knowing the revision: another writer's edit never makes it stale.
        QVERIFY(other.editBlobList("list", 0, {{}, {}, {{0, "late", {}}}}).error() == BlobListEditError::stale);
        const auto front = other.editBlobList("list", std::nullopt, {{}, {}, {{BlobListEdit::front, "a", "A"}}});
        QVERIFY(front);
        QCOMPARE(store.blobList("list"), std::optional<QList<QByteArray>>({"a", "b", "c"}));
        // Without a revision nothing but insertions in front is taken.
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression("^Preferences store: write failed: .*only insert in front"));
        QCOMPARE(store.editBlobList("list", std::nullopt, {{b}, {}, {}}).error(), BlobListEditError::failed);

        // The order with only the values of elements that carry no companion.
        const auto order = store.blobListSnapshot("list", 0, Values::blobsWithoutCompanion);
        QCOMPARE(blobsOf(*order), QList<QByteArray>({"<not read>", "<not read>", "c"}));
        QCOMPARE(order->rows[1].rowId, b);
        QCOMPARE(order->rows[2].rowId, c);
        QVERIFY(std::all_of(order->rows.cbegin(), order->rows.cend(),
                            [](const BlobListRow &row) { return !row.companion; }));

        QCOMPARE(store.blobListElement("list", c), std::optional<QByteArray>("c"));
        QVERIFY(!store.blobListElement("other list", c));
        const auto companions = store.blobListCompanions("list", {c, b, front->insertedRowIds[0], 999});
        QCOMPARE(companions->size(), 2); // c has none, 999 is not there
        QCOMPARE(companions->at(0), std::make_pair(b, QByteArray("B")));
        QCOMPARE(companions->at(1), std::make_pair(front->insertedRowIds[0], QByteArray("A")));

        // A list under no key starts with an insertion in front too.
        QVERIFY(store.editBlobList("fresh", std::nullopt, {{}, {}, {{BlobListEdit::front, "x", {}}}}));
        QCOMPARE(store.blobList("fresh"), std::optional<QList<QByteArray>>({"x"}));
    }

    // Elements are found by how their companion starts, through an index of its own: in list
    // order, only in the list asked about, never through a companion dropped with its blob.
    void elementsAreFoundByTheStartOfTheirCompanion_data()
    {
        QTest::addColumn<QByteArray>("prefix");
        QTest::addColumn<QList<int>>("found"); // positions in the list below
        const QByteArray ff(32, '\xff');
        QTest::newRow("shared start") << QByteArray("id-1") << QList<int>{0, 2, 4};
        QTest::newRow("whole companion") << QByteArray("id-12") << QList<int>{2};
        QTest::newRow("longer than any") << QByteArray("id-12 and more") << QList<int>{};
        QTest::newRow("none") << QByteArray("id-3") << QList<int>{};
        QTest::newRow("empty") << QByteArray() << QList<int>{0, 1, 2, 4, 5, 6};
        QTest::newRow("ends in 0xff") << QByteArray("id-\xff") << QList<int>{5};
        QTest::newRow("only 0xff") << QByteArray("\xff\xff") << QList<int>{6};
        QTest::newRow("the longest start looked up") << ff << QList<int>{6};
    }
    void elementsAreFoundByTheStartOfTheirCompanion()
    {
        QFETCH(QByteArray, prefix);
        QFETCH(QList<int>, found);
        SqlitePreferencesStore store(path());
        // The list in its order; the first element is written last, in front, so that the list's
        // order is not the order the elements were written in.
        const QList<QByteArray> companions{
            "id-1", "id-2", "id-12", {}, "id-1", QByteArray("id-\xff\x01", 5), QByteArray(40, '\xff')};
        BlobListEdit edit;
        for (const QByteArray &companion : companions.mid(1))
            edit.insertions.append({0, "value", companion});
        const auto done = store.editBlobList("list", 0, edit);
        QVERIFY(done);
        const auto front
            = store.editBlobList("list", done->revision, {{}, {}, {{BlobListEdit::front, "value", companions[0]}}});
        QVERIFY(front);
        QVERIFY(store.editBlobList("other", 0, {{}, {}, {{0, "value", "id-1"}}}));
        const QList<std::int64_t> rowIds = front->insertedRowIds + done->insertedRowIds; // in list order

        QList<std::int64_t> expected;
        for (const int position : found)
            expected.append(rowIds.at(position));
        QCOMPARE(store.blobListFindByCompanion("list", prefix), std::optional<QList<std::int64_t>>(expected));
    }

    void findingByCompanionKnowsItsLimits()
    {
        SqlitePreferencesStore store(path());
        QCOMPARE(store.blobListFindByCompanion("list", "x"), std::optional<QList<std::int64_t>>(QList<std::int64_t>{}));
        QVERIFY(!store.blobListFindByCompanion("list", QByteArray(33, 'x'))); // longer than the index holds
        const auto done = store.editBlobList("list", 0, {{}, {}, {{0, "json", "id-1"}}});
        QVERIFY(done);
        // Rewritten behind the store's back: the companion goes with the old value, so the element
        // is no longer found by it.
        runSql(path(), "UPDATE list_element SET blob = 'edited'");
        QCOMPARE(store.blobListFindByCompanion("list", "id-1"),
                 std::optional<QList<std::int64_t>>(QList<std::int64_t>{}));
    }

    void unusableFileIsMovedAsideAndReplaced_data()
    {
        QTest::addColumn<bool>("truncated");
        QTest::newRow("not a database") << false;
        QTest::newRow("truncated database") << true;
    }
    void unusableFileIsMovedAsideAndReplaced()
    {
        QFETCH(bool, truncated);
        QByteArray original;
        if (truncated) {
            {
                SqlitePreferencesStore store(path());
                QList<QByteArray> blobs;
                for (int i = 0; i < 2000; ++i)
                    blobs.append(QByteArray(1000, char('a' + i % 26)));
                store.setBlobList("HistoryManager", blobs);
                store.setInteger("queryCount", 3);
            }
            runSql(path(), "PRAGMA wal_checkpoint(TRUNCATE)");
            QFile file(path());
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.resize(file.size() / 2));
            file.close();
        } else {
            QFile file(path());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray("This is not a database, just some text.\n").repeated(200));
        }
        QFile file(path());
        QVERIFY(file.open(QIODevice::ReadOnly));
        original = file.readAll();
        file.close();

        QTest::ignoreMessage(QtInfoMsg,
                             QRegularExpression("^Preferences store: .*Preferences.sqlite is not a usable "
                                                "database .*moved it aside to .*damaged-.*"));
        SqlitePreferencesStore store(path());
        // Reading is what meets the damage in a truncated file; it must not fail the caller.
        const auto history = store.blobList("HistoryManager");
        if (history) {
            for (const QByteArray &blob : *history)
                QCOMPARE(blob.size(), 1000); // whatever was salvaged is intact
        }
        store.setBool("fresh", true);
        QCOMPARE(store.boolValue("fresh"), std::optional<bool>(true));

        const QStringList copies = damagedCopies(m_folder.path());
        QCOMPARE(copies.size(), 1);
        QFile aside(m_folder.filePath(copies.first()));
        QVERIFY(aside.open(QIODevice::ReadOnly));
        QCOMPARE(aside.readAll(), original); // moved, never changed or deleted
    }

    void blobListOfManyElementsKeepsOrder()
    {
        SqlitePreferencesStore store(path());
        QList<QByteArray> blobs;
        for (int i = 0; i < 500; ++i)
            blobs.append(QByteArray::number(i));
        store.setBlobList("list", blobs);
        store.setBlobList("other", {"x"});
        QCOMPARE(store.blobList("list"), std::optional<QList<QByteArray>>(blobs));
        store.setBool("list", false); // another type replaces the list entirely
        QVERIFY(!store.blobList("list"));
        QCOMPARE(store.blobList("other"), std::optional<QList<QByteArray>>({"x"}));
    }
};

QTEST_GUILESS_MAIN(SqlitePreferencesStoreTest)
#include "tst_SqlitePreferencesStore.moc"
