#include "history/HistoryListModel.h"
#include "ForwardingStore.h"
#include "history/ResultHistoryManager.h"
#include "platform/SqlitePreferencesStore.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QPersistentModelIndex>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {
ResultHistoryModel entryLabelled(const QString &label)
{
    return ResultHistoryModel::created(label, label, {{label, "Orjinal", std::nullopt, std::nullopt}});
}

// Counts how often the whole list's order is read.
class OrderReadCountingStore final : public ForwardingStore {
public:
    using ForwardingStore::ForwardingStore;
    mutable int orderReads = 0;

    std::optional<BlobListSnapshot> blobListSnapshot(const QString &key, std::int64_t knownRevision,
                                                     SnapshotValues values) const override
    {
        ++orderReads;
        return ForwardingStore::blobListSnapshot(key, knownRevision, values);
    }
};

// Every row change a model announces, in order: "+0" rows inserted from 0 to 0, "-2..3" removed,
// "~1" changed, "@1..3" moved by a row (their positions changed), "reset".
class RowChanges {
public:
    explicit RowChanges(QAbstractItemModel &model)
    {
        const auto range = [](int first, int last) {
            return first == last ? QString::number(first) : QString::number(first) + ".." + QString::number(last);
        };
        QObject::connect(
            &model, &QAbstractItemModel::rowsInserted, &m_context,
            [=, this](const QModelIndex &, int first, int last) { said.append("+" + range(first, last)); });
        QObject::connect(
            &model, &QAbstractItemModel::rowsRemoved, &m_context,
            [=, this](const QModelIndex &, int first, int last) { said.append("-" + range(first, last)); });
        QObject::connect(&model, &QAbstractItemModel::dataChanged, &m_context,
                         [=, this](const QModelIndex &first, const QModelIndex &last, const QList<int> &roles) {
                             if (roles.isEmpty())
                                 said.append("~" + range(first.row(), last.row()));
                             else if (roles == QList<int>{HistoryListModel::PositionRole})
                                 said.append("@" + range(first.row(), last.row()));
                             // (the phrases' refresh changes no row)
                         });
        QObject::connect(&model, &QAbstractItemModel::modelReset, &m_context, [this] { said.append("reset"); });
    }
    QStringList take() { return std::exchange(said, {}); }

    QStringList said;

private:
    QObject m_context;
};

QStringList labels(const QAbstractItemModel &model)
{
    QStringList labels;
    for (int row = 0; row < model.rowCount(); ++row)
        labels.append(model.index(row, 0).data(HistoryListModel::PreviewRole).toString());
    return labels;
}

QStringList labelsOf(const ResultHistoryDataset &entries, qsizetype count)
{
    QStringList labels;
    for (const HistoryEntrySummary &summary : entries.newest(count))
        labels.append(summary.preview);
    return labels;
}
} // namespace

// The history's list model over a real history file: each change of the history reaches a view
// as exactly the rows it changed, also what a second writer of the same file did.
class HistoryListModelTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_folder;
    QString path() const { return m_folder.filePath(QStringLiteral("Preferences.sqlite")); }

    void store(const QStringList &oldestFirst)
    {
        SqlitePreferencesStore file(path());
        ResultHistoryManager history(file);
        for (const QString &label : oldestFirst)
            history.add(entryLabelled(label));
    }

private slots:
    void init()
    {
        for (const QString &name : QDir(m_folder.path()).entryList(QDir::Files))
            QFile::remove(m_folder.filePath(name));
    }

    // Every row listed: an add, an update and a delete are each the one row they change; what a
    // second writer did comes in as the rows it added and removed, and the rows a view holds stay.
    void everyRowFollowsEachChange()
    {
        store({"a", "b", "c"});
        SqlitePreferencesStore appFile(path());
        SqlitePreferencesStore toolFile(path());
        ResultHistoryManager history(appFile);
        ResultHistoryManager tool(toolFile);
        HistoryListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.listEveryRow();
        model.setHistoryManager(&history);
        RowChanges changes(model);
        QCOMPARE(labels(model), (QStringList{"c", "b", "a"}));
        QVERIFY(!model.canFetchMore({}));

        history.add(entryLabelled("d"));
        QCOMPARE(changes.take(), (QStringList{"+0", "@1..3"}));
        QCOMPARE(model.index(1).data(HistoryListModel::PositionRole).toInt(), 1);

        ResultHistoryModel b = history.dataset().at(2);
        b.corrected = "b, changed";
        history.update(b);
        QCOMPARE(changes.take(), QStringList{"~2"});
        QCOMPARE(labels(model), (QStringList{"d", "c", "b, changed", "a"}));

        history.deleteAt({0, 3});
        QCOMPARE(changes.take(), (QStringList{"-3", "-0", "@0..1"}));
        QCOMPARE(labels(model), (QStringList{"c", "b, changed"}));

        // The second writer adds two entries and deletes "c"; the rows follow at the next refresh.
        const QPersistentModelIndex shownB(model.index(1));
        tool.add(entryLabelled("e"));
        tool.add(entryLabelled("f"));
        tool.deleteAt({2});
        history.refresh();
        QCOMPARE(changes.take(), (QStringList{"-0", "+0", "+1", "~0..2"}));
        QCOMPARE(labels(model), (QStringList{"f", "e", "b, changed"}));
        QCOMPARE(shownB.row(), 2);
        QCOMPARE(model.index(0).data(HistoryListModel::EntryIdRole).toString(), history.dataset().at(0).idText());
    }

    // Before anything asks for more, only the newest rows are listed and the history's order is
    // never read for them; changes keep them the newest ones. Fetching more lists every row after them.
    void newestRowsFirst()
    {
        QStringList oldestFirst;
        for (int i = 1; i <= HistoryListModel::newestRows + 4; ++i)
            oldestFirst.append("e" + QString::number(i));
        store(oldestFirst);
        SqlitePreferencesStore file(path());
        OrderReadCountingStore counting(file);
        ResultHistoryManager history(counting);
        HistoryListModel model;
        model.setHistoryManager(&history);
        RowChanges changes(model);
        QCOMPARE(model.rowCount(), HistoryListModel::newestRows);
        QCOMPARE(labels(model).first(), QStringLiteral("e20"));
        QVERIFY(model.canFetchMore({}));

        history.add(entryLabelled("new"));
        QCOMPARE(changes.take(), (QStringList{"+0", "@1..16", "-16"}));
        QCOMPARE(labels(model), labelsOf(history.dataset(), HistoryListModel::newestRows));
        QCOMPARE(counting.orderReads, 0);

        history.deleteAt({1}); // "e20"; the next one moves up among the newest
        QCOMPARE(changes.take(), (QStringList{"-1", "@1..14", "+15"}));
        QCOMPARE(labels(model), labelsOf(history.dataset(), HistoryListModel::newestRows));

        const QPersistentModelIndex shown(model.index(3));
        model.fetchMore({});
        QVERIFY(model.listsEveryRow());
        QVERIFY(!model.canFetchMore({}));
        QCOMPARE(changes.take(), (QStringList{"+16..19"}));
        QCOMPARE(labels(model), labelsOf(history.dataset(), 100));
        QCOMPARE(shown.row(), 3);
    }

    // A few newest rows, a second writer and an entry changed in place: the rows read from the
    // file again show what it holds, without a reset when nothing among them moved.
    void newestRowsFollowASecondWriter()
    {
        store({"a", "b"});
        SqlitePreferencesStore appFile(path());
        SqlitePreferencesStore toolFile(path());
        ResultHistoryManager history(appFile);
        ResultHistoryManager tool(toolFile);
        HistoryListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setHistoryManager(&history);
        RowChanges changes(model);
        QCOMPARE(labels(model), (QStringList{"b", "a"}));

        tool.add(entryLabelled("c"));
        history.refresh();
        QCOMPARE(changes.take(), QStringList{"reset"});
        QCOMPARE(labels(model), (QStringList{"c", "b", "a"}));
        history.refresh(); // nothing new
        QCOMPARE(changes.take(), QStringList{});

        ResultHistoryModel a = history.dataset().at(2);
        a.corrected = "a, changed";
        history.update(a);
        QCOMPARE(changes.take(), QStringList{"~2"});
        history.deleteAt({0, 1, 2});
        QCOMPARE(changes.take(), (QStringList{"-2", "-1", "-0"}));
        QCOMPARE(model.rowCount(), 0);
    }
};

QTEST_GUILESS_MAIN(HistoryListModelTest)
#include "tst_HistoryListModel.moc"
