/*
 * Checks how a spell review session's issues become coloured runs over its working text, and how
 * those runs become rich text. Most tests build a session, accept or reject issues, and compare
 * the resulting runs with hand-counted ones; two feed marks straight to the run builder. Runs are
 * half-open ranges in UTF-16 units that follow one another without gaps, and neighbours of the
 * same style are expected as one run. The last test renders the session's HTML in a QTextDocument
 * and reads the formats back.
 */
#include "checking/ReviewTextMarkup.h"
#include "checking/SpellReviewSession.h"

#include <QColor>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

#include <memory>

// The data table below carries lists of this type in a column, which goes through Qt's metatype
// system.
Q_DECLARE_METATYPE(SpellIssue)

using Run = ReviewTextMarkup::Run;
using Mark = ReviewTextMarkup::Mark;
using Foreground = ReviewTextMarkup::Foreground;

namespace {

// The occurrence counts from 1 among the matches of the original, so 2 means the second 'teh'. The
// argument order differs from the struct's, where the replacement comes before the occurrence.
SpellIssue issue(const QString &original, std::int64_t occurrence, const QString &replacement)
{
    return SpellIssue{original, replacement, occurrence, SpellIssue::Kind::spelling, QStringLiteral("Why.")};
}

// The same text goes in as the session's text and as the text of the check result, so the issues
// are located in exactly what was checked.
std::unique_ptr<SpellReviewSession> session(const QString &text, const QList<SpellIssue> &issues)
{
    return std::make_unique<SpellReviewSession>(text, SpellCheckResult{QStringLiteral("en"), text, issues});
}

Run plain(qsizetype start, qsizetype end)
{
    return Run{start, end, Foreground::text, false, false};
}
// Focus shows as a background behind normal text colour, without the underline that other pending
// issues get.
Run focused(qsizetype start, qsizetype end)
{
    return Run{start, end, Foreground::text, true, false};
}
Run wrong(qsizetype start, qsizetype end)
{
    return Run{start, end, Foreground::wrongRed, false, true};
}
// Background and underline are parameters because an accepted place can lie within a focused or
// pending one and then keeps that mark's decoration.
Run green(qsizetype start, qsizetype end, bool background = false, bool underline = false)
{
    return Run{start, end, Foreground::myGreen, background, underline};
}

// The first three keys match the foreground names of the runs; 'sub' tints the focus background.
// The text colour is deliberately distinct from black, which an unset foreground brush would
// report.
const QVariantMap colours{{"text", QColor(0x11, 0x11, 0x11)},
                          {"wrongRed", QColor(0xdd, 0x22, 0x22)},
                          {"myGreen", QColor(0x22, 0xaa, 0x44)},
                          {"sub", QColor(0x00, 0x80, 0xff)}};

// The character format at a position of a rendered rich text.
QTextCharFormat formatAt(const QTextDocument &document, int position)
{
    // Both the position and the fragment positions count from the start of the document, not of
    // the block, so they compare directly.
    const QTextBlock block = document.findBlock(position);
    for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
        const QTextFragment piece = fragment.fragment();
        if (piece.position() <= position && position < piece.position() + piece.length())
            return piece.charFormat();
    }
    // Reached when no fragment holds the position, as with the separator at the end of a block;
    // the caller then gets a format with nothing set.
    return {};
}

} // namespace

// QtTest runs the private slots as tests through the meta-object. The slot ending in _data is not
// a test itself but fills the table for the slot of the same name, which then runs once per row.
class ReviewTextMarkupTest : public QObject {
    Q_OBJECT

private slots:
    void marksPendingIssuesAndFocus();
    void rejectedIssueLosesItsMark();
    void marksStandWhereTheIssuesWereApplied_data();
    void marksStandWhereTheIssuesWereApplied();
    void greenKeepsBackgroundAndUnderline();
    void marksOutsideTheTextAreClipped();
    void coveredAndDeletedMarkNothing();
    void runsChangeWithTheSession();
    void richTextIsEscapedAndKeepsLayout();
};

void ReviewTextMarkupTest::marksPendingIssuesAndFocus()
{
    const auto review
        = session("teh cat adn teh dgo", {issue("teh", 1, "the"), issue("adn", 1, "and"), issue("dgo", 1, "dog")});
    // The second 'teh', at 12 to 15, stays inside a plain run because the issue names only
    // occurrence 1.
    QCOMPARE(review->textRuns(), QList<Run>({focused(0, 3), plain(3, 8), wrong(8, 11), plain(11, 16), wrong(16, 19)}));
}

void ReviewTextMarkupTest::rejectedIssueLosesItsMark()
{
    const auto review = session("teh cat adn dog", {issue("teh", 1, "the"), issue("adn", 1, "and")});
    review->rejectFocused();
    // The rejected 'teh' joins the plain text after it, giving one run from 0 to 8, and the focus
    // moves on to 'adn'.
    QCOMPARE(review->textRuns(), QList<Run>({plain(0, 8), focused(8, 11), plain(11, 15)}));
}

void ReviewTextMarkupTest::marksStandWhereTheIssuesWereApplied_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<SpellIssue>>("issues");
    QTest::addColumn<QList<int>>("accepted"); // positions in the issues, accepted in turn
    QTest::addColumn<QString>("workingText");
    QTest::addColumn<QList<Run>>("runs");

    // The replacement 'the' also stands earlier in the text; the green goes where it was put.
    QTest::newRow("replacement text also earlier")
        << "the cat teh dog" << QList<SpellIssue>{issue("teh", 1, "the"), issue("dog", 1, "cow")} << QList<int>{0}
        << "the cat the dog" << QList<Run>{plain(0, 8), green(8, 11), plain(11, 12), focused(12, 15)};
    QTest::newRow("second of two, accepted first")
        << "teh cat teh dog" << QList<SpellIssue>{issue("teh", 1, "the"), issue("teh", 2, "the")} << QList<int>{1}
        << "teh cat the dog" << QList<Run>{focused(0, 3), plain(3, 8), green(8, 11), plain(11, 15)};
    // After the first 'teh' is gone, the pending second one is still marked where it stands.
    QTest::newRow("first of two accepted")
        << "teh cat teh dog" << QList<SpellIssue>{issue("teh", 1, "the"), issue("teh", 2, "the")} << QList<int>{0}
        << "the cat teh dog" << QList<Run>{green(0, 3), plain(3, 8), focused(8, 11), plain(11, 15)};
    QTest::newRow("longer replacement shifts later marks")
        << "u r teh best" << QList<SpellIssue>{issue("u", 1, "you"), issue("teh", 1, "the"), issue("best", 1, "most")}
        << QList<int>{0} << "you r teh best"
        << QList<Run>{green(0, 3), plain(3, 6), focused(6, 9), plain(9, 10), wrong(10, 14)};
    // 'a' -> 'ab', accepted after 'c' -> 'the', moves the green of 'the' one place on.
    QTest::newRow("greens of several replacements")
        << "a b c" << QList<SpellIssue>{issue("c", 1, "the"), issue("a", 1, "ab"), issue("b", 1, "c")}
        << QList<int>{0, 1} << "ab b the"
        << QList<Run>{green(0, 2), plain(2, 3), focused(3, 4), plain(4, 5), green(5, 8)};
    // 'dog' goes first, giving 'catdogs'; then 'cat ' pushes the green of 'dogs' from 3 to 4. The
    // two greens, 0 to 4 and 4 to 8, meet and come out as one run.
    QTest::newRow("touching replacements")
        << "catdog" << QList<SpellIssue>{issue("cat", 1, "cat "), issue("dog", 1, "dogs")} << QList<int>{1, 0}
        << "cat dogs" << QList<Run>{green(0, 8)};
    // The issue spells the word with one precomposed character, the text with 'e' plus a combining
    // accent. The mark must cover the length found in the text, five units, so the pending word
    // runs from 7 to 12 and not to 11.
    QTest::newRow("canonically equivalent")
        << QStringLiteral("cafe\u0301 o cafe\u0301")
        << QList<SpellIssue>{issue(QStringLiteral("caf\u00e9"), 1, "cafe"), issue("o", 1, "or"),
                             issue(QStringLiteral("caf\u00e9"), 2, "coffee")}
        << QList<int>{0} << QStringLiteral("cafe o cafe\u0301")
        << QList<Run>{green(0, 4), plain(4, 5), focused(5, 6), plain(6, 7), wrong(7, 12)};
}

void ReviewTextMarkupTest::marksStandWhereTheIssuesWereApplied()
{
    QFETCH(QString, text);
    QFETCH(QList<SpellIssue>, issues);
    QFETCH(QList<int>, accepted);
    QFETCH(QString, workingText);
    QFETCH(QList<Run>, runs);

    const auto review = session(text, issues);
    // Positions refer to the full issue list and do not shift as issues are accepted: in the row
    // with 0 then 1, the second step accepts 'a', not 'b'.
    for (const int position : accepted)
        review->acceptIssueAt(position);
    // Run positions count in the working text, so it is compared first; a failed QCOMPARE leaves
    // the function before the runs are looked at.
    QCOMPARE(review->workingText(), workingText);
    QCOMPARE(review->textRuns(), runs);
}

void ReviewTextMarkupTest::greenKeepsBackgroundAndUnderline()
{
    // Each accepted mark lies inside another one and splits it in three: focus 0 to 4 around green
    // 1 to 3, pending 7 to 10 around green 8 to 9. Only the foreground changes in the middle part.
    const QList<Run> runs
        = ReviewTextMarkup::runs(10,
                                 {Mark{0, 4, Mark::Kind::focused}, Mark{7, 10, Mark::Kind::pending},
                                  Mark{1, 3, Mark::Kind::accepted}, Mark{8, 9, Mark::Kind::accepted}});
    QCOMPARE(runs,
             QList<Run>({focused(0, 1), green(1, 3, true, false), focused(3, 4), plain(4, 7), wrong(7, 8),
                         green(8, 9, false, true), wrong(9, 10)}));
    // Where places share characters the focused one shows whole, in whichever order they come.
    QCOMPARE(ReviewTextMarkup::runs(4, {Mark{2, 4, Mark::Kind::focused}, Mark{0, 3, Mark::Kind::pending}}),
             QList<Run>({wrong(0, 2), focused(2, 4)}));
}

void ReviewTextMarkupTest::marksOutsideTheTextAreClipped()
{
    // The mark from -2 to 1 shrinks to 0 to 1, the one from 2 to 9 to 2 to 3, and the one from 5
    // to 7 lies wholly beyond the end and vanishes.
    QCOMPARE(
        ReviewTextMarkup::runs(
            3, {Mark{-2, 1, Mark::Kind::pending}, Mark{2, 9, Mark::Kind::accepted}, Mark{5, 7, Mark::Kind::focused}}),
        QList<Run>({wrong(0, 1), plain(1, 2), green(2, 3)}));
    // An empty text yields no runs at all, not one empty run.
    QVERIFY(ReviewTextMarkup::runs(0, {Mark{0, 2, Mark::Kind::pending}}).isEmpty());
}

void ReviewTextMarkupTest::coveredAndDeletedMarkNothing()
{
    // 'very ' is deleted: no replacement to colour. 'york city' is pending and focused, but
    // the accepted 'new york' covered part of its place, so it has no mark.
    const auto review
        = session("a very new york city",
                  {issue("very ", 1, ""), issue("new york", 1, "New York"), issue("york city", 1, "York City")});
    review->acceptFocused();
    // With 'very ' gone, 'new york' stands at 2 to 10 and 'york city' at 6 to 15. The focused mark
    // wins the shared 6 to 10, which leaves 10 to 15 for the pending one.
    QCOMPARE(review->textRuns(), QList<Run>({plain(0, 2), focused(2, 10), wrong(10, 15)}));
    review->acceptFocused();
    QCOMPARE(review->focusedIssue()->original, "york city");
    QCOMPARE(review->textRuns(), QList<Run>({plain(0, 2), green(2, 10), plain(10, 15)}));
}

void ReviewTextMarkupTest::runsChangeWithTheSession()
{
    const auto review = session("x y", {issue("x", 1, "1"), issue("y", 1, "2")});
    QSignalSpy changes(review.get(), &SpellReviewSession::textRunsChanged);
    review->acceptFocused();
    QCOMPARE(changes.size(), 1);
    review->acceptFocused();
    QCOMPARE(changes.size(), 2);
    // The signal must stay silent when a call changes nothing.
    review->acceptAll(); // nothing left
    QCOMPARE(changes.size(), 2);

    // Read by property name, the runs arrive as a list of maps with the foreground as a string.
    // The text is now '1 2', so the three runs are green, plain, green.
    const QVariantList runs = review->property("textRuns").toList();
    QCOMPARE(runs.size(), 3);
    QCOMPARE(runs.at(0).toMap().value("foreground").toString(), "myGreen");
    QCOMPARE(runs.at(1).toMap().value("foreground").toString(), "text");
    QCOMPARE(runs.at(2).toMap().value("end").toLongLong(), 3);
}

void ReviewTextMarkupTest::richTextIsEscapedAndKeepsLayout()
{
    // The literal '&amp;' must show as five characters, the double spaces and the line break must
    // survive HTML whitespace collapsing, and the emoji takes two UTF-16 units, which shifts 'adn'
    // if positions are counted by code point.
    const QString text = QStringLiteral("<b>teh</b> &amp;  two\nlines  \U0001F600 adn");
    const auto review = session(text, {issue("teh", 1, "the"), issue("adn", 1, "and")});
    const QString html = review->styledText(colours);
    QVERIFY(!html.contains("<b>"));

    QTextDocument document;
    document.setHtml(html);
    // A line break may come back as a paragraph or a line separator, so both are mapped to a
    // newline. The raw text keeps non-breaking spaces as they are, so spaces preserved by such
    // substitution would fail the comparison.
    QCOMPARE(document.toRawText().replace(QChar::ParagraphSeparator, '\n').replace(QChar::LineSeparator, '\n'), text);

    // Position 3 is the 't' of 'teh', just after the three characters of the literal '<b>'.
    const QTextCharFormat focus = formatAt(document, 3);
    QCOMPARE(focus.foreground().color(), QColor(0x11, 0x11, 0x11));
    // rgb() leaves out the alpha, which is checked on its own next: 0.22 * 255 is 56.1, rounded to
    // 56.
    QCOMPARE(focus.background().color().rgb(), QColor(0x00, 0x80, 0xff).rgb());
    QCOMPARE(focus.background().color().alpha(), qRound(0.22 * 255));
    QVERIFY(!focus.fontUnderline());

    const int pending = text.indexOf("adn");
    const QTextCharFormat wrongFormat = formatAt(document, pending);
    QCOMPARE(wrongFormat.foreground().color(), QColor(0xdd, 0x22, 0x22));
    QVERIFY(wrongFormat.fontUnderline());
    QCOMPARE(wrongFormat.background().style(), Qt::NoBrush);
}

QTEST_MAIN(ReviewTextMarkupTest)
#include "tst_ReviewTextMarkup.moc"
