/*
 * Exercises the stored forms of a history entry (JSON, binary and summary), the titles of its
 * steps and the creation of new entries. Most round-trip tests start from the entry that
 * sampleEntry() builds, encode it, and compare what the decoder returns with the same entry built
 * again. The failure tests feed damaged input to the decoders and require that no value comes
 * back. Table tests come in pairs: a slot ending in _data() fills the rows, and Qt Test then runs
 * the slot of the same name once for each row.
 */
#include "history/DateUtils.h"
#include "history/HistoryEntrySummary.h"
#include "history/ResultHistoryBinaryCodec.h"
#include "history/ResultHistoryModel.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTest>
#include <QTranslator>

namespace {
// Built anew on each call, so a test may change its copy without touching the others. The three
// steps hold the three states of an optional issue list: absent, one issue, and present but empty.
// Only the last has a sub-process. The ğ is outside ASCII, so a wrong text encoding shows up as a
// mismatch.
ResultHistoryModel sampleEntry()
{
    ResultHistoryModel entry;
    entry.id = QUuid::fromString(QStringLiteral("6f1e0c5a-3b2d-4e8f-9a10-b2c3d4e5f607"));
    entry.orjinal = QStringLiteral("Teh cat ğ");
    entry.corrected = QStringLiteral("The cat ğ");
    entry.createdOn = 1765000000;
    entry.steps = {
        {QStringLiteral("Teh cat ğ"), QStringLiteral("Orjinal"), std::nullopt, std::nullopt},
        {QStringLiteral("The cat ğ"), QStringLiteral("Spell Check"), std::nullopt,
         QList<SpellIssue>{{QStringLiteral("Teh"), QStringLiteral("The"), 1, SpellIssue::Kind::spelling,
                            QStringLiteral("Misspelled.")}}},
        {QStringLiteral("Le chat"), QStringLiteral("Translate"), QStringLiteral("French"), QList<SpellIssue>()},
    };
    return entry;
}

// Marks every text it translates in the history steps' context, to show the lookup happened.
class MarkingTranslator : public QTranslator {
public:
    // No file is loaded here, so the base class would report an empty translator, and
    // installTranslator() returns false for one of those.
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        // A null string means "no match here", so Qt goes on to the next translator and finally to
        // the source text. Texts looked up in another context therefore stay unmarked.
        if (QByteArray(context) != "Localizable")
            return {};
        return QStringLiteral("<%1>").arg(QString::fromUtf8(sourceText));
    }
};
} // namespace

class ResultHistoryModelTest : public QObject {
    Q_OBJECT
private slots:
    void storedFormIsExact()
    {
        // Compared byte for byte, which pins down the key order, the lack of spaces and the
        // upper-case id. The first step shows that absent optional values leave out their key,
        // while the empty issue list of the third is written as []. In UTF-8 the ğ becomes the two
        // bytes C4 9F.
        const QByteArray expected
            = QStringLiteral(
                  R"({"id":"6F1E0C5A-3B2D-4E8F-9A10-B2C3D4E5F607","orjinal":"Teh cat ğ","corrected":"The cat ğ","steps":[)"
                  R"({"text":"Teh cat ğ","process":"Orjinal"},)"
                  R"({"text":"The cat ğ","process":"Spell Check","issues":[{"original":"Teh","replacement":"The","occurrence":1,"type":"spelling","explanation":"Misspelled."}]},)"
                  R"({"text":"Le chat","process":"Translate","subProcess":"French","issues":[]}],"createdOn":1765000000})")
                  .toUtf8();
        QCOMPARE(sampleEntry().encoded(), expected);
    }

    void readsBackWhatItWrote()
    {
        const auto decoded = ResultHistoryModel::decoded(sampleEntry().encoded());
        // QVERIFY leaves the slot when it fails, so the dereferences below are reached only with a
        // value.
        QVERIFY(decoded);
        QCOMPARE(*decoded, sampleEntry());
        // Absent and empty stay apart.
        QVERIFY(!decoded->steps[0].issues);
        QVERIFY(decoded->steps[2].issues && decoded->steps[2].issues->isEmpty());
    }

    void readerIsLenientWhereTheFormAllows()
    {
        // Any key order, null for optional values, unknown keys, lower-case ids, negative times.
        const QByteArray blob = R"({"createdOn":-5,"steps":[{"issues":null,"subProcess":null,"process":"P","text":"T",)"
                                R"("future":{"a":[1]}}],"corrected":"c","orjinal":"o",)"
                                R"("id":"6f1e0c5a-3b2d-4e8f-9a10-b2c3d4e5f607","extra":true})";
        const auto decoded = ResultHistoryModel::decoded(blob);
        // The message can be evaluated even when the check passes, so error() is asked for only
        // when there is no value.
        QVERIFY2(decoded, decoded ? "" : qPrintable(decoded.error()));
        // QUuid compares the 128-bit value, so the lower-case spelling in the blob equals the
        // sample's id.
        QCOMPARE(decoded->id, sampleEntry().id);
        QCOMPARE(decoded->createdOn, -5);
        QCOMPARE(decoded->steps.size(), 1);
        QVERIFY(!decoded->steps[0].subProcess);
        QVERIFY(!decoded->steps[0].issues);
    }

    void undecodableBlobsFail_data()
    {
        QTest::addColumn<QByteArray>("blob");
        // The rows below are pasted together from these two pieces. `head` ends in a comma and
        // `steps` does not, so head + steps + ,"createdOn":1} gives a complete object, and a row
        // built this way departs from it in the one place its name tells.
        const QByteArray steps = R"("steps":[{"text":"t","process":"p"}])";
        const QByteArray head = R"({"id":"6F1E0C5A-3B2D-4E8F-9A10-B2C3D4E5F607","orjinal":"o","corrected":"c",)";
        QTest::newRow("not JSON") << QByteArray("{\"id\":");
        QTest::newRow("not an object") << QByteArray("[1,2]");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("id missing") << QByteArray(R"({"orjinal":"o","corrected":"c",)" + steps + R"(,"createdOn":1})");
        QTest::newRow("id not a UUID") << QByteArray(R"({"id":"cat","orjinal":"o","corrected":"c",)" + steps
                                                     + R"(,"createdOn":1})");
        // QUuid::fromString() accepts braces, so a reader that relied on it alone would let this
        // row through.
        QTest::newRow("id in braces") << QByteArray(
            R"({"id":"{6F1E0C5A-3B2D-4E8F-9A10-B2C3D4E5F607}","orjinal":"o","corrected":"c",)" + steps
            + R"(,"createdOn":1})");
        QTest::newRow("id a number") << QByteArray(R"({"id":7,"orjinal":"o","corrected":"c",)" + steps
                                                   + R"(,"createdOn":1})");
        // Null passes for the optional subProcess and issues, as the lenient test shows, but not
        // for a required text.
        QTest::newRow("orjinal null") << QByteArray(
            R"({"id":"6F1E0C5A-3B2D-4E8F-9A10-B2C3D4E5F607","orjinal":null,"corrected":"c",)" + steps
            + R"(,"createdOn":1})");
        QTest::newRow("steps missing") << QByteArray(head + R"("createdOn":1})");
        QTest::newRow("steps an object") << QByteArray(head + R"("steps":{},"createdOn":1})");
        QTest::newRow("step without text") << QByteArray(head + R"("steps":[{"process":"p"}],"createdOn":1})");
        QTest::newRow("subProcess a number")
            << QByteArray(head + R"("steps":[{"text":"t","process":"p","subProcess":1}],"createdOn":1})");
        QTest::newRow("issues a string") << QByteArray(
            head + R"("steps":[{"text":"t","process":"p","issues":"none"}],"createdOn":1})");
        QTest::newRow("issue incomplete")
            << QByteArray(head + R"("steps":[{"text":"t","process":"p","issues":[{"original":"a"}]}],"createdOn":1})");
        QTest::newRow("createdOn missing") << QByteArray(head + steps + "}");
        QTest::newRow("createdOn fraction") << QByteArray(head + steps + R"(,"createdOn":1.5})");
        QTest::newRow("createdOn text") << QByteArray(head + steps + R"(,"createdOn":"1"})");
        // This is 2^63, one more than a qint64 can hold, and it fails the whole blob. The largest
        // qint64 itself is still readable and is brought back to the calendar's limit, as the time
        // test below checks.
        QTest::newRow("createdOn beyond 64 bits") << QByteArray(head + steps + R"(,"createdOn":9223372036854775808})");
        // A parser that recurses without a depth limit could run out of stack here; the blob has
        // to end as an ordinary failure.
        QTest::newRow("nested a million deep") << QByteArray(1000000, '[');
        // An ordinary literal, not a raw one, so that \xff becomes a single byte, one that never
        // occurs in UTF-8. It sits under an unknown key to show that even ignored values must be
        // valid text.
        QTest::newRow("invalid UTF-8") << QByteArray(head + steps + ",\"createdOn\":1,\"x\":\"\xff\"}");
    }
    void undecodableBlobsFail()
    {
        QFETCH(QByteArray, blob);
        QVERIFY(!ResultHistoryModel::decoded(blob));
    }

    void displayTitle_data()
    {
        QTest::addColumn<QString>("process");
        QTest::addColumn<std::optional<QString>>("subProcess");
        QTest::addColumn<QString>("title");
        QTest::newRow("no sub-process") << "Spell Check" << std::optional<QString>() << "<Spell Check>";
        // An empty sub-process counts as none: no separator is left dangling after the process.
        QTest::newRow("empty sub-process") << "Spell Check" << std::optional<QString>(QString()) << "<Spell Check>";
        // The two parts are looked up separately, hence two pairs of marks and a separator outside
        // them.
        QTest::newRow("with sub-process")
            << "Translate" << std::optional<QString>("Turkish") << "<Translate> - <Turkish>";
    }
    void displayTitle()
    {
        QFETCH(QString, process);
        QFETCH(std::optional<QString>, subProcess);
        QFETCH(QString, title);
        const ResultHistoryStepModel step{QStringLiteral("text"), process, subProcess, std::nullopt};
        // Dropping the marks from the expected title gives the untranslated one: "<Translate> -
        // <Turkish>" becomes "Translate - Turkish". remove() edits in place, so it works on a copy
        // and `title` stays whole for the last comparison.
        QCOMPARE(step.displayTitle(), QString(title).remove('<').remove('>')); // no translation: the keys
        MarkingTranslator translator;
        QCoreApplication::installTranslator(&translator);
        const QString translated = step.displayTitle();
        // Removed before the comparison, because a failing QCOMPARE leaves the slot at once and
        // would skip this line.
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(translated, title);
    }

    void createdEntriesAreFreshAndNow()
    {
        const qint64 before = QDateTime::currentSecsSinceEpoch();
        const auto first = ResultHistoryModel::created("a", "b", {});
        const auto second = ResultHistoryModel::created("a", "b", {});
        QVERIFY(!first.id.isNull());
        QVERIFY(first.id != second.id);
        // The clock is read before and after creation, and both bounds are inclusive, so a second
        // ticking over in between does no harm.
        QVERIFY(first.createdOn >= before && first.createdOn <= QDateTime::currentSecsSinceEpoch());
    }

    void binaryFormRoundTripsAndRejectsDamage()
    {
        const QByteArray bytes = ResultHistoryBinaryCodec::encode(sampleEntry());
        QCOMPARE(ResultHistoryBinaryCodec::decode(bytes), std::optional<ResultHistoryModel>(sampleEntry()));
        // Each proper prefix is tried, from zero bytes to one short of the whole, so the reader
        // has to notice the end of input wherever it falls. The failure message gives the length
        // that was wrongly accepted.
        for (qsizetype length = 0; length < bytes.size(); ++length)
            QVERIFY2(!ResultHistoryBinaryCodec::decode(bytes.left(length)), qPrintable(QString::number(length)));
        // Input must be used up exactly: one byte too many is refused, and so is the JSON form of
        // the same entry.
        QVERIFY(!ResultHistoryBinaryCodec::decode(bytes + "x"));
        QVERIFY(!ResultHistoryBinaryCodec::decode(sampleEntry().encoded()));
    }

    // A creation time no clock made (a damaged or edited store) is read as the nearest end of the
    // calendar's span in every stored form, and the entry with its texts stays readable.
    void timesBeyondTheCalendarReadAsItsEnds_data()
    {
        // Qt Test checks the type of each value against its column, which is why plain numbers in
        // the rows are cast to qint64.
        QTest::addColumn<qint64>("stored");
        QTest::addColumn<qint64>("read");
        const qint64 limit = DateUtils::calendarLimit;
        QTest::newRow("an ordinary time") << qint64(1765000000) << qint64(1765000000);
        QTest::newRow("before 1970") << qint64(-5) << qint64(-5);
        QTest::newRow("the latest time") << limit << limit;
        // In milliseconds this is 9.3e18, above the largest qint64 of about 9.22e18, so a plain
        // multiplication by 1000 would overflow.
        QTest::newRow("past the milliseconds a date holds") << qint64(9'300'000'000'000'000) << limit;
        QTest::newRow("largest 64-bit value") << std::numeric_limits<qint64>::max() << limit;
        QTest::newRow("smallest 64-bit value") << std::numeric_limits<qint64>::min() << -limit;
    }
    void timesBeyondTheCalendarReadAsItsEnds()
    {
        QFETCH(qint64, stored);
        QFETCH(qint64, read);
        ResultHistoryModel entry = sampleEntry();
        entry.createdOn = stored;

        // Only the value after a full round trip is looked at, so the test holds whether the limit
        // is applied on writing or on reading.
        const auto fromJson = ResultHistoryModel::decoded(entry.encoded());
        QVERIFY(fromJson);
        QCOMPARE(fromJson->createdOn, read);
        QCOMPARE(fromJson->corrected, entry.corrected);
        const auto fromBinary = ResultHistoryBinaryCodec::decode(ResultHistoryBinaryCodec::encode(entry));
        QVERIFY(fromBinary);
        QCOMPARE(fromBinary->createdOn, read);
        const auto summary = HistoryEntrySummary::decoded(HistoryEntrySummary::of(entry).encoded());
        QVERIFY(summary);
        QCOMPARE(summary->createdOn, read);
    }
};

// Creates a QCoreApplication, which the translator test needs, without requiring a display. The
// .moc is included because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(ResultHistoryModelTest)
#include "tst_ResultHistoryModel.moc"
