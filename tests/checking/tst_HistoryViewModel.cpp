/*
 * Drives HistoryViewModel over a history file in a temporary folder, changed both from this
 * process and by a helper program writing to the same file. A test opens a store on path(), puts a
 * ResultHistoryManager on it, adds entries of a known age and hands the manager to the model, then
 * compares the roles of the rows with expected lists. QAbstractItemModelTester is attached before
 * the manager, so it watches the rows arrive and leave. The folder outlives a single test, which
 * is why init() has to empty it before the next one starts.
 */
#include "checking/HistoryViewModel.h"
#include "history/ResultHistoryManager.h"
#include "platform/DatabaseFileWatcher.h"
#include "platform/SqlitePreferencesStore.h"

#include <QAbstractItemModelTester>
#include <QPersistentModelIndex>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Ages are measured from a fixed moment in a fixed zone, so the expected "3 hours ago" depends
// neither on the machine's clock nor on its time zone.
const QTimeZone zone{QByteArrayLiteral("UTC")};
const QDateTime now{QDate(2026, 6, 1), QTime(10, 0), zone};

// Uses one text for the original, the result and the single step, so a row can be recognised by
// that text. With secondsAgo 20 the entry is dated 09:59:40 UTC, twenty seconds before now.
ResultHistoryModel entryMadeAgo(const QString &corrected, qint64 secondsAgo)
{
    ResultHistoryModel entry = ResultHistoryModel::created(corrected, corrected, {{corrected, "Orjinal", {}, {}}});
    entry.createdOn = now.toSecsSinceEpoch() - secondsAgo;
    return entry;
}

// Reads one role from the first row to the last through data(), as a view would. Comparing the
// result with a list therefore checks the number of rows and their order as well as the values.
QStringList column(const HistoryViewModel &model, int role)
{
    QStringList values;
    for (int row = 0; row < model.rowCount(); ++row)
        values << model.data(model.index(row), role).toString();
    return values;
}
} // namespace

// The history screen's rows over a real history file, and another process changing it.
class HistoryViewModelTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_folder;
    QString path() const { return m_folder.filePath(QStringLiteral("Preferences.sqlite")); }

private slots:
    void init()
    {
        // Plain files are removed whatever their name, so side files that SQLite may keep next to
        // the database go too. The stores are locals of the test functions and are closed by the
        // time this runs.
        for (const QString &name : QDir(m_folder.path()).entryList(QDir::Files))
            QFile::remove(m_folder.filePath(name));
    }

    void rowsShowPreviewAndAge()
    {
        SqlitePreferencesStore store(path());
        ResultHistoryManager history(store);
        // The CR LF pair has to become one space in the preview, not two, and forty days must read
        // as one month.
        history.add(entryMadeAgo("Oldest\r\nof all", qint64(40) * 24 * 3600));
        // U+2028 is a line break as well and must turn into a space. Three hours are 10800
        // seconds.
        history.add(entryMadeAgo("Middle\u2028line", qint64(3) * 3600));
        history.add(entryMadeAgo("Newest", 20));

        HistoryViewModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Set before the history arrives, so the rows are measured from the fixed time as soon as
        // they exist.
        model.setClock([] { return now; }, zone);
        model.setLanguageCode("en");
        model.setHistoryManager(&history);
        QCOMPARE(model.count(), 3);
        QCOMPARE(column(model, HistoryViewModel::PreviewRole), (QStringList{"Newest", "Middle line", "Oldest of all"}));
        QCOMPARE(column(model, HistoryViewModel::TimeAgoRole),
                 (QStringList{"20 seconds ago", "3 hours ago", "1 month ago"}));
        QCOMPARE(model.data(model.index(1), HistoryViewModel::EntryIdRole).toString(),
                 history.dataset().at(1).idText());

        // A check made now arrives at the top; the others keep their rows.
        const QPersistentModelIndex middle(model.index(1));
        // The persistent index follows "Middle line" from row 1 to row 2 provided that the model
        // announces an insertion. After a reset it would be invalid and report row -1.
        history.add(entryMadeAgo("Just now", 0));
        QCOMPARE(column(model, HistoryViewModel::TimeAgoRole).first(), QStringLiteral("0 second ago"));
        QCOMPARE(middle.row(), 2);
    }

    void deleteAndOpenTakeTheRowsEntry()
    {
        SqlitePreferencesStore store(path());
        ResultHistoryManager history(store);
        for (const char *text : {"a", "b", "c"})
            history.add(entryMadeAgo(text, 60));
        HistoryViewModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setHistoryManager(&history);
        QSignalSpy selected(&model, &HistoryViewModel::selectedHistoryChanged);

        // The rows are c, b, a, newest first, so row 1 is "b".
        model.deleteRow(1);
        QCOMPARE(column(model, HistoryViewModel::PreviewRole), (QStringList{"c", "a"}));
        // A second store on the same file sees what was really written. Equal lists show that the
        // deletion reached the file and not just the manager's memory.
        SqlitePreferencesStore reopened(path());
        QCOMPARE(ResultHistoryManager(reopened).dataset().toList(), history.dataset().toList());

        model.open(1);
        QCOMPARE(selected.size(), 1);
        QVERIFY(model.showResult());
        QCOMPARE(model.selectedHistory()->corrected, QStringLiteral("a"));
        QCOMPARE(model.selectedHistory()->steps.size(), 1); // the whole entry, not what the row shows
        // Lowers the flag again, so that the check after open(7) can't be reading the state left
        // by open(1).
        model.setShowResult(false);
        model.open(7); // nothing there
        QVERIFY(!model.showResult());
    }

    // Typed words keep only the entries holding them, as they are typed, and each row says where
    // the words are; what the user does to a row goes to that row's entry; the rows follow changes.
    void searchKeepsTheEntriesHoldingTheWords()
    {
        SqlitePreferencesStore store(path());
        ResultHistoryManager history(store);
        history.add(entryMadeAgo("A cat on the mat", 60));
        history.add(entryMadeAgo("A dog in the fog", 50));
        // The word "Cat" stands in the second step alone, not in the corrected text, so this entry
        // can be found only if the steps are searched too.
        ResultHistoryModel stepOnly = entryMadeAgo("Nothing to see", 40);
        stepOnly.steps.append({QString("Some words first, and then a Cat appears"), "Rewrite", {}, {}});
        history.add(stepOnly);
        HistoryViewModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setHistoryManager(&history);
        QSignalSpy counted(&model, &HistoryViewModel::countChanged);

        // One letter is enough: it finds "cat" in one entry and the capitalised "Cat" in the step
        // of another, so case does not matter. The dog entry has no c and drops out.
        model.setSearchText("c");
        QVERIFY(model.isSearching());
        QCOMPARE(column(model, HistoryViewModel::PreviewRole), (QStringList{"Nothing to see", "A cat on the mat"}));
        model.setSearchText("cat");
        QCOMPARE(model.count(), 2);
        QVERIFY(counted.size() > 0);
        // Turns the list of maps a matches role returns into pairs of start and length. For "A cat
        // on the mat" the word starts at 2 and is 3 long, which gives {2, 3}.
        const auto ranges = [&](int row, int role) {
            QList<QPair<int, int>> found;
            for (const QVariant &range : model.data(model.index(row), role).toList())
                found.append({range.toMap().value("start").toInt(), range.toMap().value("length").toInt()});
            return found;
        };
        // In the preview: marked there, no excerpt.
        QCOMPARE(ranges(1, HistoryViewModel::PreviewMatchesRole), (QList<QPair<int, int>>{{2, 3}}));
        QCOMPARE(model.data(model.index(1), HistoryViewModel::ExcerptRole).toString(), QString());
        // Only in a step: the piece of that text around it, marked.
        QCOMPARE(ranges(0, HistoryViewModel::PreviewMatchesRole), (QList<QPair<int, int>>{}));
        const QString excerpt = model.data(model.index(0), HistoryViewModel::ExcerptRole).toString();
        QVERIFY2(excerpt.contains("and then a Cat appears"), qPrintable(excerpt));
        const auto inExcerpt = ranges(0, HistoryViewModel::ExcerptMatchesRole);
        QCOMPARE(inExcerpt.size(), 1);
        // The offsets count from the start of the excerpt, not of the whole step text, so cutting
        // the excerpt at them must give back the word as it was written.
        QCOMPARE(excerpt.mid(inExcerpt[0].first, inExcerpt[0].second), "Cat");

        // A new entry with the word shows; one without does not.
        history.add(entryMadeAgo("cat nap", 0));
        history.add(entryMadeAgo("bird song", 0));
        QCOMPARE(column(model, HistoryViewModel::PreviewRole),
                 (QStringList{"cat nap", "Nothing to see", "A cat on the mat"}));

        // A row's entry is the one deleted and the one opened, not the entry at that position of the list.
        model.deleteRow(1);
        // Five entries were stored, with "bird song" first and "cat nap" second. Had row 1 been
        // taken as a position in the full list, "cat nap" would have gone instead of "Nothing to
        // see".
        QCOMPARE(column(model, HistoryViewModel::PreviewRole), (QStringList{"cat nap", "A cat on the mat"}));
        QCOMPARE(history.dataset().size(), 4);
        // Row 1 of the search is the last of the four remaining entries; position 1 of the full
        // list would be "cat nap".
        model.open(1);
        QCOMPARE(model.selectedHistory()->corrected, QStringLiteral("A cat on the mat"));
        model.setShowResult(false);

        // Words no entry holds: no rows. Cleared: every row again.
        model.setSearchText("cat zebra");
        // Two entries still hold "cat", so an empty result shows that both words have to be
        // present.
        QCOMPARE(model.count(), 0);
        // Typed quotes and a star hold no word to look for. This still counts as a search, with no
        // rows as its result.
        model.setSearchText("\"*\"");
        QCOMPARE(model.count(), 0);
        model.setSearchText(" ");
        QVERIFY(!model.isSearching());
        QCOMPARE(model.count(), 4);
        // The marks of the earlier search must not stay on the rows once it has ended.
        QCOMPARE(model.data(model.index(0), HistoryViewModel::PreviewMatchesRole).toList().size(), 0);
    }

    // What another process adds or deletes shows within a second, while the rows the user sees stay.
    void followsAnotherProcess()
    {
        SqlitePreferencesStore store(path());
        ResultHistoryManager history(store);
        for (const char *text : {"a", "b"})
            history.add(entryMadeAgo(text, 60));
        DatabaseFileWatcher watcher(path());
        // This connection is the whole path for foreign changes: the watcher notices the file,
        // refresh() reads it again and the model passes the differences on as row changes.
        connect(&watcher, &DatabaseFileWatcher::changed, &history, &ResultHistoryManager::refresh);
        HistoryViewModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setHistoryManager(&history);
        // Created after the manager is set, so a reset during the first load is not counted.
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        const QPersistentModelIndex looking(model.index(1)); // "a"

        QProcess writer;
        writer.start(HISTORY_WRITER_HELPER, {"add", path(), "cli", "3"});
        QVERIFY(writer.waitForFinished(30000));
        QCOMPARE(writer.exitCode(), 0);
        // The helper has already ended here; the second allowed covers the watcher and the
        // refresh, which need the event loop that this macro keeps running.
        QTRY_COMPARE_WITH_TIMEOUT(model.count(), 5, 1000);
        // Three rows came in above "a", moving it from 1 to 4.
        QCOMPARE(looking.row(), 4);
        QCOMPARE(looking.data(HistoryViewModel::PreviewRole).toString(), QStringLiteral("a"));

        writer.start(HISTORY_WRITER_HELPER, {"delete", path(), "0"}); // the newest "cli 3"
        QVERIFY(writer.waitForFinished(30000));
        QCOMPARE(writer.exitCode(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(model.count(), 4, 1000);
        // Takes the first two words of the preview; whatever follows them is not compared.
        QCOMPARE(model.data(model.index(0), HistoryViewModel::PreviewRole).toString().section(' ', 0, 1),
                 QStringLiteral("cli 2"));
        QCOMPARE(looking.row(), 3);
        // A reset would also give the right rows, but it would invalidate the persistent index and
        // lose the row the user is looking at.
        QCOMPARE(resets.size(), 0);
    }
};

QTEST_GUILESS_MAIN(HistoryViewModelTest)
#include "tst_HistoryViewModel.moc"
