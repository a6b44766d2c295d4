#include "checking/ReviewTextMarkup.h"
#include "checking/SpellReviewSession.h"

#include <QColor>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

#include <memory>

using Run = ReviewTextMarkup::Run;
using Foreground = ReviewTextMarkup::Foreground;

namespace {

SpellIssue issue(const QString &original, std::int64_t occurrence, const QString &replacement)
{
    return SpellIssue{original, replacement, occurrence, SpellIssue::Kind::spelling, QStringLiteral("Why.")};
}

std::unique_ptr<SpellReviewSession> session(const QString &text, const QList<SpellIssue> &issues)
{
    return std::make_unique<SpellReviewSession>(text, SpellCheckResult{QStringLiteral("en"), text, issues});
}

Run plain(qsizetype start, qsizetype end)
{
    return Run{start, end, Foreground::text, false, false};
}
Run focused(qsizetype start, qsizetype end)
{
    return Run{start, end, Foreground::text, true, false};
}
Run wrong(qsizetype start, qsizetype end)
{
    return Run{start, end, Foreground::wrongRed, false, true};
}
Run green(qsizetype start, qsizetype end, bool background = false, bool underline = false)
{
    return Run{start, end, Foreground::myGreen, background, underline};
}

const QVariantMap colours{{"text", QColor(0x11, 0x11, 0x11)},
                          {"wrongRed", QColor(0xdd, 0x22, 0x22)},
                          {"myGreen", QColor(0x22, 0xaa, 0x44)},
                          {"sub", QColor(0x00, 0x80, 0xff)}};

// The character format at a position of a rendered rich text.
QTextCharFormat formatAt(const QTextDocument &document, int position)
{
    const QTextBlock block = document.findBlock(position);
    for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
        const QTextFragment piece = fragment.fragment();
        if (piece.position() <= position && position < piece.position() + piece.length())
            return piece.charFormat();
    }
    return {};
}

} // namespace

class ReviewTextMarkupTest : public QObject {
    Q_OBJECT

private slots:
    void marksPendingIssuesAndFocus();
    void rejectedIssueLosesItsMark();
    void acceptedReplacementTurnsGreenAtItsFirstAppearance();
    void greenKeepsBackgroundAndUnderline();
    void unlocatableAndEmptyMarkNothing();
    void runsChangeWithTheSession();
    void richTextIsEscapedAndKeepsLayout();
};

void ReviewTextMarkupTest::marksPendingIssuesAndFocus()
{
    const auto review = session("teh cat adn teh dgo", {issue("teh", 1, "the"), issue("adn", 1, "and"), issue("dgo", 1, "dog")});
    QCOMPARE(review->textRuns(), QList<Run>({focused(0, 3), plain(3, 8), wrong(8, 11), plain(11, 16), wrong(16, 19)}));
}

void ReviewTextMarkupTest::rejectedIssueLosesItsMark()
{
    const auto review = session("teh cat adn dog", {issue("teh", 1, "the"), issue("adn", 1, "and")});
    review->rejectFocused();
    QCOMPARE(review->textRuns(), QList<Run>({plain(0, 8), focused(8, 11), plain(11, 15)}));
}

void ReviewTextMarkupTest::acceptedReplacementTurnsGreenAtItsFirstAppearance()
{
    const auto review = session("the cat teh dog", {issue("teh", 1, "the"), issue("dog", 1, "cow")});
    review->acceptFocused();
    // The earlier 'the' is the first appearance of the replacement, so it is the one coloured.
    QCOMPARE(review->workingText(), "the cat the dog");
    QCOMPARE(review->textRuns(), QList<Run>({green(0, 3), plain(3, 12), focused(12, 15)}));
}

void ReviewTextMarkupTest::greenKeepsBackgroundAndUnderline()
{
    // 'b' -> 'xy' is accepted; 'xy' first appears inside the still pending 'axyz' issues.
    const QList<SpellIssue> issues{issue("axyz", 1, "A"), issue("b", 1, "xy"), issue("xyz", 2, "Z")};
    const QList<Run> runs = ReviewTextMarkup::runs("axyz b xyz", issues, {"b#1#xy"}, {"b#1#xy"}, issues.at(0).id());
    QCOMPARE(runs, QList<Run>({focused(0, 1), green(1, 3, true, false), focused(3, 4), plain(4, 7), wrong(7, 10)}));
}

void ReviewTextMarkupTest::unlocatableAndEmptyMarkNothing()
{
    const QList<SpellIssue> issues{issue("gone", 1, "x"), issue("very ", 1, "")};
    // "gone" is pending and focused but no longer in the text; the accepted deletion has no replacement to colour.
    const QList<Run> runs =
        ReviewTextMarkup::runs("a good day", issues, {"very #1#"}, {"very #1#"}, issues.at(0).id());
    QCOMPARE(runs, QList<Run>({plain(0, 10)}));
    QVERIFY(ReviewTextMarkup::runs("", issues, {}, {}, std::nullopt).isEmpty());
}

void ReviewTextMarkupTest::runsChangeWithTheSession()
{
    const auto review = session("x y", {issue("x", 1, "1"), issue("y", 1, "2")});
    QSignalSpy changes(review.get(), &SpellReviewSession::textRunsChanged);
    review->acceptFocused();
    QCOMPARE(changes.size(), 1);
    review->acceptFocused();
    QCOMPARE(changes.size(), 2);
    review->acceptAll(); // nothing left
    QCOMPARE(changes.size(), 2);

    const QVariantList runs = review->property("textRuns").toList();
    QCOMPARE(runs.size(), 3);
    QCOMPARE(runs.at(0).toMap().value("foreground").toString(), "myGreen");
    QCOMPARE(runs.at(1).toMap().value("foreground").toString(), "text");
    QCOMPARE(runs.at(2).toMap().value("end").toLongLong(), 3);
}

void ReviewTextMarkupTest::richTextIsEscapedAndKeepsLayout()
{
    const QString text = QStringLiteral("<b>teh</b> &amp;  two\nlines  \U0001F600 adn");
    const auto review = session(text, {issue("teh", 1, "the"), issue("adn", 1, "and")});
    const QString html = review->styledText(colours);
    QVERIFY(!html.contains("<b>"));

    QTextDocument document;
    document.setHtml(html);
    QCOMPARE(document.toRawText().replace(QChar::ParagraphSeparator, '\n').replace(QChar::LineSeparator, '\n'), text);

    const QTextCharFormat focus = formatAt(document, 3);
    QCOMPARE(focus.foreground().color(), QColor(0x11, 0x11, 0x11));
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
