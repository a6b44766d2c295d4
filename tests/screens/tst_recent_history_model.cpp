/*
 * Checks the short list of recent entries that RecentHistoryModel shows over a
 * ResultHistoryManager, and the one-line previews in it. Each model test fills a history in a
 * temporary preferences file, attaches the model with setHistoryManager, changes the history or
 * the limit, and then reads the rows back through the model's roles. Signal spies check how the
 * rows change as well as what they are, since a view depends on exact insert and remove signals.
 */
#include "RecentHistoryModel.h"
#include "history/HistoryEntrySummary.h"
#include "TemporaryPreferences.h"
#include "history/HistoryPreview.h"
#include "history/ResultHistoryManager.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

// The rows of the main screen's recent history, over a real history file.
class RecentHistoryModelTest : public QObject {
    Q_OBJECT

    static QStringList previews(const RecentHistoryModel &model)
    {
        QStringList list;
        for (int row = 0; row < model.rowCount(); ++row)
            list << model.data(model.index(row), RecentHistoryModel::PreviewRole).toString();
        return list;
    }

private slots:
    void singleLine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("line");
        QTest::newRow("no break") << "One line."
                                  << "One line.";
        // Every break becomes a space of its own, so the empty line between b and c leaves two
        // spaces.
        QTest::newRow("line feeds") << "a\nb\n\nc"
                                    << "a b  c";
        QTest::newRow("CR LF is one break") << "a\r\nb\rc"
                                            << "a b c";
        // Covers the line and paragraph separators, the next-line control, the vertical tab and
        // the form feed. In the literal, the e after \v and the f after \f are ordinary letters.
        QTest::newRow("separators") << QString::fromUtf8("a\u2028b\u2029c\u0085d\ve\ff") << "a b c d e f";
        // Breaks at the ends become spaces too; the line is not trimmed.
        QTest::newRow("break at the ends") << "\nmiddle\n"
                                           << " middle ";
        QTest::newRow("tabs stay") << "a\tb"
                                   << "a\tb";
    }
    void singleLine()
    {
        QFETCH(QString, text);
        QFETCH(QString, line);
        QCOMPARE(HistoryPreview::singleLine(text), line);
    }

    // None, one, and the two newest of five; the rows follow adds and deletes in the store.
    void showsTheNewestEntries()
    {
        TemporaryPreferences preferences;
        ResultHistoryManager history(*preferences.store);
        RecentHistoryModel model;
        // The tester watches the model's signals from here on and fails the test when they
        // disagree with its rows, so it is made before the history is attached.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy counted(&model, &RecentHistoryModel::countChanged);
        model.setHistoryManager(&history);
        QCOMPARE(model.count(), 0);

        history.add(ResultHistoryModel::created("first", "first", {}));
        QCOMPARE(previews(model), QStringList{"first"});
        for (const char *text : {"second", "third\nline", "fourth", "fifth\r\nline"})
            history.add(ResultHistoryModel::created(text, text, {}));
        // With no limit set the model shows two rows, newest first.
        QCOMPARE(previews(model), (QStringList{"fifth line", "fourth"}));
        QCOMPARE(model.data(model.index(1), RecentHistoryModel::EntryIdRole).toString(),
                 history.dataset().at(1).idText());
        QCOMPARE(model.data(model.index(1), RecentHistoryModel::PositionRole).toInt(), 1);

        // Takes away "fifth", so four entries remain and the next call deletes them all.
        history.deleteAt({0});
        QCOMPARE(previews(model), (QStringList{"fourth", "third line"}));
        history.deleteAt({0, 1, 2, 3});
        QCOMPARE(model.count(), 0);
        // Adding while two rows are shown, or deleting while enough entries remain, swaps rows but
        // keeps the size, so it must not be announced as a change of count.
        QCOMPARE(counted.count(), 3); // 0 -> 1 -> 2 -> 0: once per change of size
    }

    // The first `limit` rows of the history's rows, however the rows below them change: a row added
    // above pushes the last one out, a deleted one lets the next one in. A views' asking for more
    // than the limit reads nothing more; a limit past the newest rows read at first lists them all.
    void showsTheFirstRowsOfTheHistorysRows()
    {
        TemporaryPreferences preferences;
        ResultHistoryManager history(*preferences.store);
        // The expected texts below need 20 stored entries, that is, newestRows at 16; another
        // value there means changing them too.
        const int stored = HistoryListModel::newestRows + 4;
        for (int i = 1; i <= stored; ++i)
            history.add(ResultHistoryModel::created("e", "e" + QString::number(i), {}));
        RecentHistoryModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setHistoryManager(&history);
        const auto *rows = qobject_cast<const HistoryListModel *>(model.sourceModel());
        QVERIFY(rows);
        // The spies start after the history is attached, so the first filling is not counted.
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QCOMPARE(previews(model), (QStringList{"e20", "e19"}));
        model.fetchMore({}); // as a view asks when it is given the model
        QVERIFY(!rows->listsEveryRow());

        history.add(ResultHistoryModel::created("new", "new", {}));
        QCOMPARE(previews(model), (QStringList{"new", "e20"}));
        QCOMPARE(inserted.size(), 1);
        // Argument 1 of these signals is the first row concerned. takeFirst also empties the spy,
        // so the sizes checked after the delete count that step alone.
        QCOMPARE(inserted.takeFirst().at(1).toInt(), 0);
        QCOMPARE(removed.size(), 1);
        // The new row goes in first, which makes three rows for a moment; the one then removed is
        // row 2.
        QCOMPARE(removed.takeFirst().at(1).toInt(), 2);
        history.deleteAt({0});
        QCOMPARE(previews(model), (QStringList{"e20", "e19"}));
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(removed.size(), 1);
        QCOMPARE(resets.size(), 0);

        model.setLimit(3);
        QCOMPARE(previews(model), (QStringList{"e20", "e19", "e18"}));
        QVERIFY(!rows->listsEveryRow());
        // 19 rows are more than the newest ones read at first, so the source has to list
        // everything. The rows run from e20 down to e2.
        model.setLimit(stored - 1);
        QCOMPARE(model.count(), stored - 1);
        QCOMPARE(previews(model).last(), QStringLiteral("e2"));
        QVERIFY(rows->listsEveryRow());
        model.setLimit(1);
        QCOMPARE(previews(model), QStringList{"e20"});
        QCOMPARE(model.data(model.index(0), RecentHistoryModel::PositionRole).toInt(), 0);
    }

    // The repeated emoji is three figures held together by two joiners, eight UTF-16 units that
    // show as one character. The preview must hold rowPreviewCharacters whole families, so the
    // limit counts characters as the reader sees them and the cut does not fall inside one.
    void aLongTextIsPreviewedByItsBeginning()
    {
        TemporaryPreferences preferences;
        ResultHistoryManager history(*preferences.store);
        const QString family = QString::fromUtf8("\U0001F468\u200D\U0001F469\u200D\U0001F467");
        history.add(ResultHistoryModel::created("x", family.repeated(50000), {}));
        RecentHistoryModel model;
        model.setHistoryManager(&history);
        const QString preview = model.data(model.index(0), RecentHistoryModel::PreviewRole).toString();
        QCOMPARE(preview, family.repeated(RecentHistoryModel::rowPreviewCharacters));
    }
};

// No window is needed for these models, so the tests run on a QCoreApplication without a display.
QTEST_GUILESS_MAIN(RecentHistoryModelTest)
#include "tst_recent_history_model.moc"
