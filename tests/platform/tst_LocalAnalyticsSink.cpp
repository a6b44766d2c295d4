/*
 * Tests an event log that keeps one JSON object on each line of a file. The tests log events
 * through a sink, read the file back with fileLines() and parse the lines, which shows the order
 * of the fields, the escaping and that a new sink appends. Two further cases cover a path that
 * cannot be written and the default location of the file.
 */
#include "platform/LocalAnalyticsSink.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <nlohmann/json.hpp>

namespace {

// Splitting "a\nb\n" gives "a", "b" and an empty piece after the last line break, which is
// dropped, so the size equals the number of records. A file that cannot be opened gives an empty
// list.
QList<QByteArray> fileLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<QByteArray> lines = file.readAll().split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

class LocalAnalyticsSinkTest : public QObject {
    Q_OBJECT

private slots:
    void appendsOneOrderedRecordPerEvent()
    {
        QTemporaryDir dir;
        // Neither nested nor folder exists yet, so the sink has to create them.
        const QString path = dir.filePath(QStringLiteral("nested/folder/analytics.jsonl"));
        LocalAnalyticsSink sink(path);

        sink.logEvent(QStringLiteral("result_tool_button_tapped"), {{QStringLiteral("tool"), QStringLiteral("Copy")}});
        // Line breaks, quotes and non-Latin text in a value stay inside one escaped record.
        const QString tricky = QStringLiteral("Text-to-Speech\n\"quoted\" çğ 👋");
        sink.logEvent(QStringLiteral("result_tool_button_tapped"), {{QStringLiteral("tool"), tricky}});

        const QList<QByteArray> lines = fileLines(path);
        // An unescaped line break in the second value would give a third line.
        QCOMPARE(lines.size(), 2);
        // ordered_json keeps the keys as they stand in the file; plain json sorts them and would
        // hide a wrong order.
        const auto first = nlohmann::ordered_json::parse(lines[0].toStdString());
        QStringList keys;
        for (const auto &[key, value] : first.items())
            keys << QString::fromStdString(key);
        QCOMPARE(keys, (QStringList{"time", "event", "parameters"}));
        QCOMPARE(first["event"], "result_tool_button_tapped");
        QCOMPARE(first["parameters"], nlohmann::ordered_json({{"tool", "Copy"}}));
        const QDateTime time = QDateTime::fromString(QString::fromStdString(first["time"]), Qt::ISODateWithMs);
        QVERIFY(time.isValid());
        // The written time must itself say that it is UTC; without a zone it would be read as
        // local time.
        QCOMPARE(time.timeSpec(), Qt::UTC);
        QVERIFY(qAbs(time.secsTo(QDateTime::currentDateTimeUtc())) < 60);

        const auto second = nlohmann::json::parse(lines[1].toStdString());
        QCOMPARE(QString::fromStdString(second["parameters"]["tool"]), tricky);
    }

    void keepsEarlierRecordsAcrossSinks()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("analytics.jsonl"));
        // Each sink is a temporary that is gone at the end of its statement, so the second one
        // meets a file it did not create and must append to it.
        LocalAnalyticsSink(path).logEvent(QStringLiteral("first"), {});
        LocalAnalyticsSink(path).logEvent(QStringLiteral("second"), {});
        const QList<QByteArray> lines = fileLines(path);
        QCOMPARE(lines.size(), 2);
        QCOMPARE(nlohmann::json::parse(lines[0].toStdString())["event"], "first");
        // An event without parameters still carries an empty object, not null or a missing field.
        QCOMPARE(nlohmann::json::parse(lines[1].toStdString())["parameters"], nlohmann::json::object());
    }

    void unwritableFileCostsOneLineAndNoFailure()
    {
        QTemporaryDir dir;
        // A folder where the file should be: it can never be opened for writing.
        const QString path = dir.filePath(QStringLiteral("analytics.jsonl"));
        QVERIFY(QDir().mkpath(path));
        LocalAnalyticsSink sink(path);

        // Has to come before the first event; the test fails if the line is never logged.
        QTest::ignoreMessage(QtInfoMsg,
                             QRegularExpression(QStringLiteral("^Analytics: cannot write .*analytics\\.jsonl: ")));
        sink.logEvent(QStringLiteral("one"), {});
        sink.logEvent(QStringLiteral("two"), {}); // no second line: ignoreMessage would leave it unmatched
    }

    void defaultFileIsInTheApplicationDataFolder()
    {
        QTemporaryDir dir;
        // This and the names below stay changed for the rest of the process; the other tests pass
        // their own path and do not depend on them.
        qputenv("XDG_DATA_HOME", dir.path().toUtf8());
        // An organisation name would add a folder of its own to Qt's application data path.
        QCoreApplication::setOrganizationName(QString());
        QCoreApplication::setApplicationName(QStringLiteral("Quelmark"));
        QCOMPARE(LocalAnalyticsSink::defaultFilePath(), dir.path() + QStringLiteral("/Quelmark/analytics.jsonl"));
    }
};

QTEST_GUILESS_MAIN(LocalAnalyticsSinkTest)
#include "tst_LocalAnalyticsSink.moc"
