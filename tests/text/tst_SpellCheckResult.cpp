/*
 * Checks how a spelling issue is identified, found in a text, applied to it and carried to and
 * from JSON. Tests with many cases run in pairs: a function ending in _data fills a table of rows,
 * and Qt Test calls the slot of the same name once per row, which fetches the columns by name. The
 * rows therefore hold the rules, and the slot bodies stay short. Small helpers build issues and
 * raw JSON answers, so that a row states only what matters to it. No state passes from one test to
 * the next.
 */
#include "text/SpellCheckResult.h"

#include <QTextBoundaryFinder>
#include <QtTest>

#include <limits>

using Kind = SpellIssue::Kind;

namespace {

SpellIssue issue(const QString &original, std::int64_t occurrence, const QString &replacement = QStringLiteral("x"),
                 Kind type = Kind::spelling, const QString &explanation = QStringLiteral("Why."))
{
    // The helper takes the occurrence before the replacement, while the struct is filled in its
    // member order, with the replacement first. A change to the member order of SpellIssue has to
    // be followed here.
    return SpellIssue{original, replacement, occurrence, type, explanation};
}

// One issue object as the model writes it, with the given raw JSON for "occurrence" and "type".
std::string issueJson(const std::string &occurrence = "1", const std::string &type = "\"spelling\"")
{
    // Both arguments go in without quoting or escaping, so the caller decides the JSON type.
    // Passing 1.0 writes a float, "\"1\"" writes a string and null writes a null; a textual type
    // must bring its own quotes.
    return R"({"original":"teh","replacement":"the","occurrence":)" + occurrence + R"(,"type":)" + type
        + R"(,"explanation":"Typo."})";
}

// The argument is the text between the brackets of the issues array: one object, several joined by
// commas with none at the end, or something that is not an object at all. The other two keys are
// valid, so a rejection comes from the issue.
std::string answerJson(const std::string &issues)
{
    return R"({"language":"en","corrected":"the cat","issues":[)" + issues + "]}";
}

} // namespace

// Qt Test finds the private slots through the meta-object, so a test that is not declared here as
// a slot does not run. The name before _data must match the test's name exactly for its rows to be
// used.
class SpellCheckResultTest : public QObject {
    Q_OBJECT

private slots:
    void identity_data();
    void identity();
    void identityIgnoresKindAndExplanation();

    void locate_data();
    void locate();
    void unitsBelowCombiningMarksStandAlone();

    void appliedTo_data();
    void appliedTo();

    void kinds_data();
    void kinds();
    void allKindsInDeclarationOrder();
    void unknownKindReadsAsGrammar_data();
    void unknownKindReadsAsGrammar();

    void readsAnswer();
    void readsExtremeOccurrences_data();
    void readsExtremeOccurrences();
    void rejectsBadAnswer_data();
    void rejectsBadAnswer();
    void rejectsInvalidUtf8WithParserDescription();

    void writesKeysInOrder();
    void writtenIssueReadsBack();
};

// The id is the original, the occurrence and the replacement joined by "#". A "#" within the
// original is not escaped, and an empty replacement still leaves its separator, giving "very#1#".
void SpellCheckResultTest::identity_data()
{
    QTest::addColumn<QString>("original");
    QTest::addColumn<qint64>("occurrence");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("expected");

    QTest::newRow("hash inside is copied") << "a#b" << qint64(1) << "c"
                                           << "a#b#1#c";
    QTest::newRow("negative occurrence") << "a#b" << qint64(-2) << "c"
                                         << "a#b#-2#c";
    QTest::newRow("second appearance") << "teh" << qint64(2) << "the"
                                       << "teh#2#the";
    QTest::newRow("empty replacement") << "very" << qint64(1) << ""
                                       << "very#1#";
    // The smallest 64-bit value has no positive counterpart, so formatting it by negating first
    // would overflow. The row pins down all its digits.
    QTest::newRow("smallest occurrence") << "a" << std::numeric_limits<qint64>::min() << "b"
                                         << "a#-9223372036854775808#b";
}

void SpellCheckResultTest::identity()
{
    QFETCH(QString, original);
    QFETCH(qint64, occurrence);
    QFETCH(QString, replacement);
    QFETCH(QString, expected);
    QCOMPARE(issue(original, occurrence, replacement).id(), expected);
}

// The id covers less than equality does. Two issues that differ only in kind and explanation share
// an id yet compare unequal, so an id cannot stand in for a comparison. Equal issues must also
// hash alike, or lookups in a QHash or QSet would miss them; the hash is checked on a separately
// built copy.
void SpellCheckResultTest::identityIgnoresKindAndExplanation()
{
    const SpellIssue first = issue("teh", 1, "the", Kind::spelling, "Typo.");
    const SpellIssue second = issue("teh", 1, "the", Kind::grammar, "Another reason.");
    QCOMPARE(first.id(), second.id());
    QVERIFY(first != second);
    QVERIFY(first == issue("teh", 1, "the", Kind::spelling, "Typo."));
    QCOMPARE(qHash(first), qHash(issue("teh", 1, "the", Kind::spelling, "Typo.")));
}

// Positions count UTF-16 code units from 0, and the end is exclusive. Occurrences count from 1, so
// 0 and negative numbers find nothing.
void SpellCheckResultTest::locate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("original");
    QTest::addColumn<qint64>("occurrence");
    QTest::addColumn<qsizetype>("start"); // -1: cannot be located
    QTest::addColumn<qsizetype>("end");

    const qsizetype none = -1;
    QTest::newRow("empty original") << "some text"
                                    << "" << qint64(1) << none << none;
    QTest::newRow("occurrence 0") << "the cat"
                                  << "the" << qint64(0) << none << none;
    QTest::newRow("occurrence -1") << "the cat"
                                   << "the" << qint64(-1) << none << none;
    QTest::newRow("empty text") << ""
                                << "a" << qint64(1) << none << none;
    QTest::newRow("no overlap, first") << "aaaa"
                                       << "aa" << qint64(1) << qsizetype(0) << qsizetype(2);
    // Counting goes on from the end of the previous match. In "aaaa" the second "aa" is 2..4; an
    // overlapping search would report 1..3 here and would also find a third match, which the next
    // row rules out.
    QTest::newRow("no overlap, second") << "aaaa"
                                        << "aa" << qint64(2) << qsizetype(2) << qsizetype(4);
    QTest::newRow("no overlap, third") << "aaaa"
                                       << "aa" << qint64(3) << none << none;
    // An occurrence far beyond the number of matches must simply run out of matches, without
    // overflowing a computed position.
    QTest::newRow("huge occurrence") << "aaaa"
                                     << "a" << std::numeric_limits<qint64>::max() << none << none;
    QTest::newRow("case matters") << "the cat"
                                  << "The" << qint64(1) << none << none;
    QTest::newRow("second the") << "the cat and the dog"
                                << "the" << qint64(2) << qsizetype(12) << qsizetype(15);
    QTest::newRow("whole text") << "teh"
                                << "teh" << qint64(1) << qsizetype(0) << qsizetype(3);

    // Canonical equivalence, reported in the caller's own positions.
    QTest::newRow("precomposed finds decomposed")
        << QStringLiteral("a cafe\u0301 au lait") << QStringLiteral("caf\u00e9") << qint64(1) << qsizetype(2)
        << qsizetype(7);
    // The needle has five code units but the range covers four, 2..6, because the length comes
    // from the text as it stands and not from the needle. The row before shows the reverse, with
    // four units matching the five in 2..7.
    QTest::newRow("decomposed finds precomposed")
        << QStringLiteral("a caf\u00e9 au lait") << QStringLiteral("cafe\u0301") << qint64(1) << qsizetype(2)
        << qsizetype(6);
    // U+1EA1 is "a" with a dot below, and U+0307 adds a dot above. The needle lists the same two
    // marks the other way round. Canonical ordering makes them equal, so comparing composed or
    // decomposed text without reordering the marks would miss the match.
    QTest::newRow("combining marks in either order")
        << QStringLiteral("x\u1ea1\u0307y") << QStringLiteral("a\u0307\u0323") << qint64(1) << qsizetype(1)
        << qsizetype(3);
    QTest::newRow("mixed forms counted together") << QStringLiteral("\u00e9 e\u0301 \u00e9") << QStringLiteral("\u00e9")
                                                  << qint64(2) << qsizetype(2) << qsizetype(4);
    QTest::newRow("diacritics matter") << QStringLiteral("caf\u00e9") << "cafe" << qint64(1) << none << none;

    // A match never splits a user-perceived character.
    QTest::newRow("base letter of an accented letter")
        << QStringLiteral("cafe\u0301") << "cafe" << qint64(1) << none << none;
    // The "e" at 0 is followed by its accent at 1, so it is only part of a character and does not
    // use up an occurrence. The first match is the plain "e" at 3.
    QTest::newRow("split candidate is not counted")
        << QStringLiteral("e\u0301 e") << "e" << qint64(1) << qsizetype(3) << qsizetype(4);
    // Each emoji code point takes two UTF-16 units. The first thumb at 0..2 belongs to the
    // modifier at 2..4, and after the space at 4 the plain one stands at 5..7.
    QTest::newRow("skin tone modifier") << QStringLiteral("\U0001F44D\U0001F3FD \U0001F44D")
                                        << QStringLiteral("\U0001F44D") << qint64(1) << qsizetype(5) << qsizetype(7);
    QTest::newRow("whole emoji with modifier")
        << QStringLiteral("ok \U0001F44D\U0001F3FD") << QStringLiteral("\U0001F44D\U0001F3FD") << qint64(1)
        << qsizetype(3) << qsizetype(7);
    QTest::newRow("member of a ZWJ sequence")
        << QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467 \U0001F469") << QStringLiteral("\U0001F469")
        << qint64(1) << qsizetype(9) << qsizetype(11);
    QTest::newRow("whole ZWJ sequence") << QStringLiteral("a \U0001F468\u200D\U0001F469\u200D\U0001F467")
                                        << QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467") << qint64(1)
                                        << qsizetype(2) << qsizetype(10);
    // The woman at 3..5 is joined to the man before her, so the candidate 3..7 starts inside a
    // character and is refused. The search must then resume within the refused candidate and not
    // at its end: going on from 7 would leave a single woman and miss the valid pair at 5..9.
    QTest::newRow("split candidate does not consume the text after it")
        << QStringLiteral("\U0001F468\u200D\U0001F469\U0001F469\U0001F469") << QStringLiteral("\U0001F469\U0001F469")
        << qint64(1) << qsizetype(5) << qsizetype(9);
    // Four regional indicators form two flags, at 0..4 and 4..8. The needle is the second half of
    // one and the first half of the other, at 2..6, so both its ends fall inside a flag.
    QTest::newRow("flag pair across two flags") << QStringLiteral("\U0001F1E9\U0001F1EA\U0001F1EB\U0001F1F7")
                                                << QStringLiteral("\U0001F1EA\U0001F1EB") << qint64(1) << none << none;
    QTest::newRow("second flag") << QStringLiteral("\U0001F1E9\U0001F1EA\U0001F1EB\U0001F1F7")
                                 << QStringLiteral("\U0001F1EB\U0001F1F7") << qint64(1) << qsizetype(4) << qsizetype(8);
    // The syllable U+D55C is one code unit in the text but decomposes into three jamo. The needle
    // equals the first of them, so a match on decomposed text would end inside a single unit of
    // the caller's text, where no position exists.
    QTest::newRow("leading jamo of a syllable")
        << QStringLiteral("\ud55c\uad6d") << QStringLiteral("\u1112") << qint64(1) << none << none;
    QTest::newRow("decomposed syllable") << QStringLiteral("\ud55c\uad6d") << QStringLiteral("\u1112\u1161\u11ab")
                                         << qint64(1) << qsizetype(0) << qsizetype(1);
    QTest::newRow("line feed inside CR LF")
        << QStringLiteral("a\r\nb") << QStringLiteral("\n") << qint64(1) << none << none;
    // The text lies wholly below U+0300, yet CR LF still has to count as one character there. It
    // takes positions 8 and 9, which puts the second word at 10..15. The decomposed needle must
    // still match the precomposed letter.
    QTest::newRow("Latin text with CR LF, decomposed needle")
        << QStringLiteral("\u015eu g\u00fczel\r\ng\u00fczel") << QStringLiteral("gu\u0308zel") << qint64(2)
        << qsizetype(10) << qsizetype(15);
    QTest::newRow("line feed inside CR LF in Latin text")
        << QStringLiteral("\u015eu g\u00fczel\r\ng\u00fczel") << QStringLiteral("\n") << qint64(1) << none << none;
    QTest::newRow("CR LF whole") << QStringLiteral("a\r\nb") << QStringLiteral("\r\n") << qint64(1) << qsizetype(1)
                                 << qsizetype(3);
}

void SpellCheckResultTest::locate()
{
    QFETCH(QString, text);
    QFETCH(QString, original);
    QFETCH(qint64, occurrence);
    QFETCH(qsizetype, start);
    QFETCH(qsizetype, end);

    const auto range = issue(original, occurrence).locate(text);
    if (start < 0) {
        QVERIFY2(!range, qPrintable(QStringLiteral("located at %1..%2").arg(range->start).arg(range->end)));
    } else {
        // QVERIFY returns from the test on failure, so the range is read below only when there is
        // one.
        QVERIFY(range);
        QCOMPARE(range->start, start);
        QCOMPARE(range->end, end);
    }
}

// The search takes every code unit below U+0300 as a user-perceived character of its own
// (CR LF excepted) without asking the boundary finder; every pair of such units proves it.
void SpellCheckResultTest::unitsBelowCombiningMarksStandAlone()
{
    constexpr char16_t limit = 0x0300;
    QString pairs;
    // The string holds 768 × 768 pairs, or 1,179,648 code units. One long string lets a single
    // finder walk over all of them, and it also tests the joins between neighbouring pairs.
    pairs.reserve(qsizetype(2) * limit * limit);
    for (char16_t first = 0; first < limit; ++first) {
        for (char16_t second = 0; second < limit; ++second) {
            pairs.append(QChar(first));
            pairs.append(QChar(second));
        }
    }
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, pairs);
    // Holds where the next boundary should fall. It starts at 1 because the finder stands at 0,
    // and it moves by one for each character of a single unit. The finder returns -1 after the
    // last boundary, which ends the loop.
    qsizetype expected = 1;
    for (qsizetype boundary = finder.toNextBoundary(); boundary > 0; boundary = finder.toNextBoundary()) {
        // CR LF is one character, so the boundary between its halves is skipped: with CR at 5 and
        // LF at 6, the expected position goes from 6 to 7. Checking by position also catches a CR
        // that ends one pair before an LF that starts the next. The last unit is U+02FF, not CR,
        // so the second test does not read past the end.
        if (pairs.at(expected - 1) == u'\r' && pairs.at(expected) == u'\n')
            ++expected;
        if (boundary != expected)
            QFAIL(qPrintable(QStringLiteral("no boundary between U+%1 and U+%2")
                                 .arg(pairs.at(expected - 1).unicode(), 4, 16, QLatin1Char('0'))
                                 .arg(pairs.at(expected).unicode(), 4, 16, QLatin1Char('0'))));
        ++expected;
    }
    // The final boundary lies at the end of the string, after which the expected position has
    // moved one further. Without this check a finder that stopped early, or found no boundary at
    // all, would pass.
    QCOMPARE(expected, pairs.size() + 1);
}

void SpellCheckResultTest::appliedTo_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("original");
    QTest::addColumn<qint64>("occurrence");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("expected"); // null: not applied

    QTest::newRow("replace") << "I has two apple"
                             << "has" << qint64(1) << "have"
                             << "I have two apple";
    QTest::newRow("second appearance only") << "teh cat teh dog"
                                            << "teh" << qint64(2) << "the"
                                            << "teh cat the dog";
    // The original includes its trailing space, so deleting the first "very " leaves a single
    // space between the remaining words.
    QTest::newRow("empty replacement deletes") << "very very good"
                                               << "very " << qint64(1) << ""
                                               << "very good";
    // Only the matched range changes. The first word must keep its separate accent, so the result
    // cannot be built from a normalized copy of the text.
    QTest::newRow("decomposed text keeps its other characters")
        << QStringLiteral("cafe\u0301 cafe\u0301") << QStringLiteral("caf\u00e9") << qint64(2) << "bar"
        << QStringLiteral("cafe\u0301 bar");
    QTest::newRow("not locatable") << "the cat"
                                   << "dog" << qint64(1) << "cow" << QString();
}

void SpellCheckResultTest::appliedTo()
{
    QFETCH(QString, text);
    QFETCH(QString, original);
    QFETCH(qint64, occurrence);
    QFETCH(QString, replacement);
    QFETCH(QString, expected);

    const auto applied = issue(original, occurrence, replacement).appliedTo(text);
    // The test is for null and not for empty, so a row could still expect an edit that leaves an
    // empty text. The row that is not applied uses QString() for this reason.
    if (expected.isNull()) {
        QVERIFY(!applied);
    } else {
        QVERIFY(applied);
        QCOMPARE(*applied, expected);
    }
}

// The raw value is the word used in JSON and the title is a translation key. The two are
// independent: "wordChoice" has the title "WORD CHOICE", with a space that upper-casing the raw
// value would not give.
void SpellCheckResultTest::kinds_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("raw");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("icon");

    QTest::newRow("spelling") << Kind::spelling << "spelling"
                              << "SPELLING"
                              << "textformat.abc.dottedunderline";
    QTest::newRow("capitalization") << Kind::capitalization << "capitalization"
                                    << "CAPITALIZATION"
                                    << "textformat.size";
    QTest::newRow("punctuation") << Kind::punctuation << "punctuation"
                                 << "PUNCTUATION"
                                 << "text.quote";
    QTest::newRow("grammar") << Kind::grammar << "grammar"
                             << "GRAMMAR"
                             << "text.badge.checkmark";
    QTest::newRow("wordChoice") << Kind::wordChoice << "wordChoice"
                                << "WORD CHOICE"
                                << "arrow.left.arrow.right";
    QTest::newRow("clarity") << Kind::clarity << "clarity"
                             << "CLARITY"
                             << "eye";
}

void SpellCheckResultTest::kinds()
{
    QFETCH(Kind, kind);
    QFETCH(QString, raw);
    QFETCH(QString, title);
    QFETCH(QString, icon);

    QCOMPARE(SpellIssue::rawValue(kind), raw);
    // For the grammar row this cannot tell a recognised word from the fallback, since unknown
    // words also read as grammar. The comparison with the raw value above still pins down its
    // spelling.
    QCOMPARE(SpellIssue::kindFromRawValue(raw), kind);
    QCOMPARE(SpellIssue::displayTitleKey(kind), title);
    QCOMPARE(SpellIssue::displayTitle(kind), title); // no translation installed: the key shows
    QCOMPARE(SpellIssue::iconName(kind), icon);
}

// Comparing whole lists checks the order and the number of kinds together. A kind added to
// allKinds() fails here until it is listed, whereas a row missing from kinds_data goes unnoticed.
void SpellCheckResultTest::allKindsInDeclarationOrder()
{
    const QList<Kind> expected{Kind::spelling, Kind::capitalization, Kind::punctuation,
                               Kind::grammar,  Kind::wordChoice,     Kind::clarity};
    QCOMPARE(SpellIssue::allKinds(), expected);
}

// Raw values match exactly, including case, so "Spelling" falls back to grammar just as an
// unrelated word does.
void SpellCheckResultTest::unknownKindReadsAsGrammar_data()
{
    QTest::addColumn<QString>("raw");
    QTest::newRow("capitalised") << "Spelling";
    QTest::newRow("other word") << "typo";
    QTest::newRow("empty") << "";
    QTest::newRow("snake case") << "word_choice";
}

void SpellCheckResultTest::unknownKindReadsAsGrammar()
{
    QFETCH(QString, raw);
    QCOMPARE(SpellIssue::kindFromRawValue(raw), Kind::grammar);
    // The same word is also sent through a whole answer, because an unknown kind must not cause
    // the answer to be rejected. That leniency covers strings only; a type that is a number is
    // refused in rejectsBadAnswer.
    const auto result = SpellCheckResult::fromJsonText(answerJson(issueJson("1", "\"" + raw.toStdString() + "\"")));
    QVERIFY2(result, qPrintable(result.error()));
    QCOMPARE(result->issues.at(0).type, Kind::grammar);
}

void SpellCheckResultTest::readsAnswer()
{
    // The "severity" keys, on the answer and on one issue, are not part of the result and must be
    // ignored. The last issue has an empty original and occurrence -4: reading accepts it as it
    // is, and such an issue merely fails to be located later.
    const std::string text = R"({"severity":"high","language":"en","corrected":"I have two apples.","issues":[
        {"original":"has","replacement":"have","occurrence":1,"type":"grammar","explanation":"Agreement.","severity":2},
        {"original":"apple","replacement":"apples","occurrence":1,"type":"wordChoice","explanation":"Plural."},
        {"original":"","replacement":"","occurrence":-4,"type":"clarity","explanation":""}]})";
    const auto result = SpellCheckResult::fromJsonText(text);
    QVERIFY2(result, qPrintable(result.error()));
    QCOMPARE(result->language, "en");
    QCOMPARE(result->corrected, "I have two apples.");
    const QList<SpellIssue> expected{
        issue("has", 1, "have", Kind::grammar, "Agreement."),
        issue("apple", 1, "apples", Kind::wordChoice, "Plural."),
        issue("", -4, "", Kind::clarity, ""),
    };
    QCOMPARE(result->issues, expected);

    // An empty list of issues is a valid answer and must not be mistaken for a missing one.
    const auto empty = SpellCheckResult::fromJsonText(R"({"language":"tr","corrected":"","issues":[]})");
    QVERIFY2(empty, qPrintable(empty.error()));
    QVERIFY(empty->issues.isEmpty());
}

void SpellCheckResultTest::readsExtremeOccurrences_data()
{
    // The number is kept as text and spliced into the JSON unchanged, so the parser under test is
    // what converts its digits.
    QTest::addColumn<QString>("json");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("largest") << "9223372036854775807" << std::numeric_limits<qint64>::max();
    QTest::newRow("smallest") << "-9223372036854775808" << std::numeric_limits<qint64>::min();
    QTest::newRow("zero") << "0" << qint64(0);
}

void SpellCheckResultTest::readsExtremeOccurrences()
{
    QFETCH(QString, json);
    QFETCH(qint64, expected);
    const auto result = SpellCheckResult::fromJsonText(answerJson(issueJson(json.toStdString())));
    QVERIFY2(result, qPrintable(result.error()));
    QCOMPARE(result->issues.at(0).occurrence, expected);
}

void SpellCheckResultTest::rejectsBadAnswer_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("mentions"); // a part of the description that names the fault

    const auto row = [](const char *name, const std::string &json, const char *mentions) {
        QTest::newRow(name) << QByteArray::fromStdString(json) << QString::fromUtf8(mentions);
    };
    row("type is a number", answerJson(issueJson("1", "3")), "'type'");
    // Ten valid issues, each followed by a comma, put the faulty one at index 10. One bad issue
    // rejects the whole answer, and the description must name both the missing key and that index.
    std::string tenGood;
    for (int i = 0; i < 10; ++i)
        tenGood += issueJson() + ",";
    row("one issue without explanation among ten",
        answerJson(tenGood + R"({"original":"a","replacement":"b","occurrence":1,"type":"spelling"})"),
        "'explanation' not found in issues[10]");
    row("occurrence is a string", answerJson(issueJson("\"1\"")), "'occurrence'");
    // A float is refused even when its value is whole, so the check is on the JSON number type and
    // not on the value.
    row("occurrence is a whole float", answerJson(issueJson("1.0")), "'occurrence'");
    row("occurrence is a fraction", answerJson(issueJson("1.5")), "'occurrence'");
    // This is 2^63, one more than the largest signed value. It still fits an unsigned 64-bit
    // integer, which is how the parser stores it, so a plain conversion would wrap round to the
    // smallest negative number. The next row is too large even for that and becomes a float, so
    // its description only has to name the key.
    row("occurrence just above 64 bits", answerJson(issueJson("9223372036854775808")), "out of range");
    row("occurrence far out of range", answerJson(issueJson("100000000000000000000000")), "'occurrence'");
    row("occurrence is null", answerJson(issueJson("null")), "'occurrence'");
    row("original is a number",
        answerJson(R"({"original":7,"replacement":"b","occurrence":1,"type":"spelling","explanation":"e"})"),
        "'original'");
    row("issue is a string", answerJson(R"("teh")"), "issues[0]");
    row("language is null", R"({"language":null,"corrected":"x","issues":[]})", "'language'");
    row("corrected missing", R"({"language":"en","issues":[]})", "'corrected'");
    row("issues missing", R"({"language":"en","corrected":"x"})", "'issues'");
    row("issues is an object", R"({"language":"en","corrected":"x","issues":{}})", "'issues'");
    row("answer is an array", R"([{"language":"en","corrected":"x","issues":[]}])", "object");
    row("occurrence beyond a double", answerJson(issueJson("1e400")), "overflow");
    // The overflow happens while the text is parsed, before keys are picked out, so even a key
    // that would be ignored makes the answer fail.
    row("ignored key beyond a double", R"({"language":"en","corrected":"x","issues":[],"confidence":-1e999})",
        "overflow");
    row("empty text", "", "parse error");
    row("not JSON", "Here is the corrected text.", "parse error");
    row("trailing text", R"({"language":"en","corrected":"x","issues":[]} thanks)", "parse error");
}

void SpellCheckResultTest::rejectsBadAnswer()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, mentions);
    const auto result = SpellCheckResult::fromJsonText(std::string_view(json.constData(), json.size()));
    QVERIFY(!result);
    // Only a fragment of the description is compared, which leaves the rest of its wording free to
    // change.
    QVERIFY2(result.error().contains(mentions), qPrintable(result.error()));
}

void SpellCheckResultTest::rejectsInvalidUtf8WithParserDescription()
{
    // The byte C3 opens a two-byte sequence, but 28 is an ordinary "(" and not a continuation
    // byte, so the text is not valid UTF-8. The parser's own description of this must reach the
    // caller.
    const std::string text = "{\"language\":\"en\",\"corrected\":\"caf\xC3\x28\",\"issues\":[]}";
    const auto result = SpellCheckResult::fromJsonText(text);
    QVERIFY(!result);
    QVERIFY2(result.error().contains("ill-formed UTF-8"), qPrintable(result.error()));
}

void SpellCheckResultTest::writesKeysInOrder()
{
    const SpellCheckResult result{
        "en",
        "I have two apples.",
        {issue("has", 2, "have", Kind::wordChoice, "Agreement."), issue("a#b", -1, "", Kind::clarity, "")}};
    // The written text is compared because comparing parsed objects would not show the key order.
    // A plain nlohmann::json object sorts its keys and would put "corrected" before "language".
    QCOMPARE(
        QString::fromStdString(result.toJson().dump()),
        QStringLiteral(
            R"({"language":"en","corrected":"I have two apples.","issues":[)"
            R"({"original":"has","replacement":"have","occurrence":2,"type":"wordChoice","explanation":"Agreement."},)"
            R"({"original":"a#b","replacement":"","occurrence":-1,"type":"clarity","explanation":""}]})"));
}

// The values are the ones most easily damaged on the way: letters outside ASCII, an emoji that
// needs a surrogate pair in UTF-16, and the largest occurrence, which a double could not hold
// exactly.
void SpellCheckResultTest::writtenIssueReadsBack()
{
    const SpellCheckResult result{QStringLiteral("tr"),
                                  QStringLiteral("Çok güzel \U0001F600"),
                                  {issue(QStringLiteral("güzell"), std::numeric_limits<qint64>::max(),
                                         QStringLiteral("güzel"), Kind::punctuation, QStringLiteral("Yazım hatası."))}};
    const auto read = SpellCheckResult::fromJsonText(result.toJson().dump());
    QVERIFY2(read, qPrintable(read.error()));
    QCOMPARE(*read, result);

    // A single issue makes the same trip through its own toJson and fromJson, independently of the
    // answer around it. Equality covers the kind and the explanation too, so losing either would
    // show.
    const auto single = SpellIssue::fromJson(nlohmann::json::parse(result.issues.at(0).toJson().dump()));
    QVERIFY2(single, qPrintable(single.error()));
    QCOMPARE(*single, result.issues.at(0));
}

// The guiless main creates a QCoreApplication, so the tests run without a display. The moc output
// is included below because the class with Q_OBJECT is defined in a source file and not in a
// header.
QTEST_GUILESS_MAIN(SpellCheckResultTest)
#include "tst_SpellCheckResult.moc"
