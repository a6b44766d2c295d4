/*
 * Drives a SpellReviewSession through its decisions and checks what each one does to the working
 * text, the lists of accepted and resolved issues, the focused issue and the change signals. The
 * helpers build issues and sessions and turn issues into ids of the form
 * original#occurrence#replacement, which the expected values are written in. A ChangeCounter is
 * attached once a session is set up, so it sees what the following calls emit. The central table
 * applies the same issues in different orders and expects places to be found by their position in
 * the text that was sent, not in the text as changed so far.
 */
#include "checking/SpellReviewSession.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

// QTest::addColumn refuses a QList<SpellIssue> column at compile time unless the element type is
// declared as a metatype.
Q_DECLARE_METATYPE(SpellIssue)

using Kind = SpellIssue::Kind;

namespace {

// Takes the occurrence before the replacement, the order in which an id reads: issue("mat", 1,
// "rug") has the id mat#1#rug. SpellIssue itself has them the other way round.
SpellIssue issue(const QString &original, std::int64_t occurrence, const QString &replacement,
                 Kind type = Kind::spelling, const QString &explanation = QStringLiteral("Why."))
{
    return SpellIssue{original, replacement, occurrence, type, explanation};
}

// Builds a session as if an answer for the text had arrived. The string "ignored" is expected by
// no test, so a session that took its working text from there instead of from the issues would
// fail the comparisons.
std::unique_ptr<SpellReviewSession> session(const QString &text, const QList<SpellIssue> &issues)
{
    return std::make_unique<SpellReviewSession>(
        text, SpellCheckResult{QStringLiteral("en"), QStringLiteral("ignored"), issues});
}

// Keeps the order and any repeated id, so comparing two such lists also checks the order of the
// issues; idSet below is for values where order plays no part.
QStringList ids(const QList<SpellIssue> &issues)
{
    QStringList list;
    for (const SpellIssue &each : issues)
        list.append(each.id());
    return list;
}

QSet<QString> idSet(std::initializer_list<const char *> ids)
{
    QSet<QString> set;
    for (const char *id : ids)
        set.insert(QString::fromUtf8(id));
    return set;
}

// Counts every change signal of a session, in one fixed order.
class ChangeCounter {
public:
    // The spies listen from here on. Decisions made before the counter exists are not counted,
    // which decisionsAreFinal uses to leave its first rejection out.
    explicit ChangeCounter(SpellReviewSession *session)
        : m_originalText(session, &SpellReviewSession::originalTextChanged)
        , m_issues(session, &SpellReviewSession::issuesChanged)
        , m_workingText(session, &SpellReviewSession::workingTextChanged)
        , m_accepted(session, &SpellReviewSession::acceptedChanged)
        , m_resolved(session, &SpellReviewSession::resolvedChanged)
        , m_focusedIndex(session, &SpellReviewSession::focusedIndexChanged)
        , m_focusedIssue(session, &SpellReviewSession::focusedIssueChanged)
        , m_pendingCount(session, &SpellReviewSession::pendingCountChanged)
    {
    }

    // originalText, issues, workingText, accepted, resolved, focusedIndex, focusedIssue, pendingCount
    QList<qsizetype> takeCounts()
    {
        QList<qsizetype> counts;
        // Pointers, because the loop has to clear the member spies themselves. The order here
        // fixes the meaning of each position in an expected Counts list.
        for (QSignalSpy *spy : {&m_originalText, &m_issues, &m_workingText, &m_accepted, &m_resolved, &m_focusedIndex,
                                &m_focusedIssue, &m_pendingCount}) {
            counts.append(spy->size());
            // Resetting makes each call report only what was emitted since the previous one, so a
            // test can check one decision at a time.
            spy->clear();
        }
        return counts;
    }

private:
    QSignalSpy m_originalText, m_issues, m_workingText, m_accepted, m_resolved, m_focusedIndex, m_focusedIssue,
        m_pendingCount;
};

using Counts = QList<qsizetype>;

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot with a partner ending in
// _data runs once for each row of that table, and the two names must match apart from the ending.
class SpellReviewSessionTest : public QObject {
    Q_OBJECT

private slots:
    void keepsLocatableIssuesInAnswerOrder();
    void sessionWithoutLocatableIssuesIsFinished();
    void acceptAppliesTheFocusedIssue();
    void rejectMarksHandledOnly();
    void derivedListsFollowAnswerOrder();
    void acceptedIssuesLandWhereTheModelMeant_data();
    void acceptedIssuesLandWhereTheModelMeant();
    void acceptAllOnSameWordIssues();
    void coveredIssueIsOnlyMarkedHandled();
    void issuesSharingAnIdLeaveTogether_data();
    void issuesSharingAnIdLeaveTogether();
    void decisionsAreFinal();
    void acceptAllWithNothingPendingChangesNothing();
    void screenOperationsByIndexAndFocus();
    void propertiesForTheScreen();
};

void SpellReviewSessionTest::keepsLocatableIssuesInAnswerOrder()
{
    // Three of the eight issues can be located. The empty original, the absent "dog", the third
    // "teh" in a text with two, and the occurrences 0 and -1 are dropped, as occurrences count
    // from 1. The rest keep the order of the answer: "mat" comes first although it stands last in
    // the text, and it gets the focus.
    const auto review
        = session(QStringLiteral("teh cat sat on teh mat"),
                  {issue("mat", 1, "rug"), issue("", 1, "x"), issue("teh", 2, "the"), issue("teh", 3, "the"),
                   issue("cat", 0, "dog"), issue("sat", -1, "sits"), issue("dog", 1, "cow"), issue("teh", 1, "the")});
    QCOMPARE(ids(review->issues()), QStringList({"mat#1#rug", "teh#2#the", "teh#1#the"}));
    QCOMPARE(review->originalText(), review->workingText());
    QCOMPARE(review->language(), "en");
    QCOMPARE(review->focusedIndex(), 0);
    QVERIFY(review->resolved().isEmpty());
    QVERIFY(review->accepted().isEmpty());
    QCOMPARE(review->focusedIssue(), std::optional(issue("mat", 1, "rug")));
}

void SpellReviewSessionTest::sessionWithoutLocatableIssuesIsFinished()
{
    // "dog" is not in the text and "the" occurs once, so occurrence 2 has no place. With both
    // dropped, the session is finished from the start and the focused issue is an empty optional.
    const auto review = session("the cat", {issue("dog", 1, "cow"), issue("the", 2, "a")});
    QVERIFY(review->issues().isEmpty());
    QVERIFY(review->isFinished());
    QCOMPARE(review->pendingCount(), 0);
    QVERIFY(!review->focusedIssue());
    QVERIFY(!review->hasFocusedIssue());
}

void SpellReviewSessionTest::acceptAppliesTheFocusedIssue()
{
    const auto review = session("I has two apple", {issue("has", 1, "have"), issue("apple", 1, "apples")});
    ChangeCounter changes(review.get());

    // Dereferencing is allowed only while an issue is pending; once the session is finished the
    // optional is empty.
    review->accept(*review->focusedIssue());
    QCOMPARE(review->workingText(), "I have two apple");
    QCOMPARE(review->accepted(), idSet({"has#1#have"}));
    QCOMPARE(review->resolved(), idSet({"has#1#have"}));
    QCOMPARE(review->focusedIssue(), std::optional(issue("apple", 1, "apples")));
    // The focused issue changed but the focused index did not: it stays 0 while the focus moves
    // from the first to the second entry of issues(). The index therefore cannot be used to look
    // up an entry in issues().
    QCOMPARE(changes.takeCounts(), Counts({0, 0, 1, 1, 1, 0, 1, 1}));

    review->accept(*review->focusedIssue());
    QCOMPARE(review->workingText(), "I have two apples");
    QVERIFY(review->isFinished());
    QVERIFY(!review->focusedIssue());
    // The index is 0 even with nothing left, so it does not tell whether there is a focused issue;
    // hasFocusedIssue does.
    QCOMPARE(review->focusedIndex(), 0);
    QCOMPARE(changes.takeCounts(), Counts({0, 0, 1, 1, 1, 0, 1, 1}));
}

void SpellReviewSessionTest::rejectMarksHandledOnly()
{
    const auto review = session("teh cat adn dog", {issue("teh", 1, "the"), issue("adn", 1, "and")});
    ChangeCounter changes(review.get());

    review->reject(*review->focusedIssue());
    QCOMPARE(review->workingText(), "teh cat adn dog");
    QCOMPARE(review->resolved(), idSet({"teh#1#the"}));
    QVERIFY(review->accepted().isEmpty());
    QCOMPARE(review->focusedIssue(), std::optional(issue("adn", 1, "and")));
    // Compared with an acceptance, the signals for the working text and the accepted ids are
    // missing; the other three still come once each.
    QCOMPARE(changes.takeCounts(), Counts({0, 0, 0, 0, 1, 0, 1, 1}));
}

void SpellReviewSessionTest::derivedListsFollowAnswerOrder()
{
    // The answer lists a later position first; decisions come in yet another order.
    const auto review
        = session("one two three four",
                  {issue("four", 1, "4"), issue("one", 1, "1"), issue("three", 1, "3"), issue("two", 1, "2")});
    // The positions refer to issues(), which does not shrink as issues are decided. 2 is "three",
    // 3 is "two" and 0 is "four", leaving "one". Counted among the pending issues, position 3
    // would no longer exist after the first call.
    review->acceptIssueAt(2);
    review->rejectIssueAt(3);
    review->acceptIssueAt(0);
    QCOMPARE(ids(review->pendingIssues()), QStringList({"one#1#1"}));
    QCOMPARE(ids(review->acceptedIssues()), QStringList({"four#1#4", "three#1#3"}));
    QCOMPARE(review->workingText(), "one two 3 4");
    // Read as properties, the two sets become lists in answer order: "four" comes before "three"
    // although it was accepted after it.
    QCOMPARE(review->property("accepted").toStringList(), QStringList({"four#1#4", "three#1#3"}));
    QCOMPARE(review->property("resolved").toStringList(), QStringList({"four#1#4", "three#1#3", "two#1#2"}));
}

// In each row the decisions cover all the issues, because the test also requires the session to be
// finished. The accepted and resolved columns differ only where places overlap.
void SpellReviewSessionTest::acceptedIssuesLandWhereTheModelMeant_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<SpellIssue>>("issues");
    QTest::addColumn<QList<int>>("decisions"); // positions in issues() to accept in turn; -1 accepts all
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QStringList>("accepted");
    QTest::addColumn<QStringList>("resolved");

    const QString tehTwice = QStringLiteral("teh cat teh dog");
    const QList<SpellIssue> firstThenSecond{issue("teh", 1, "the"), issue("teh", 2, "the")};
    const QList<SpellIssue> secondThenFirst{issue("teh", 2, "the"), issue("teh", 1, "the")};
    const QStringList bothTeh{"teh#1#the", "teh#2#the"};
    // Once the first "teh" is replaced, the text holds a single "teh", so searching it for
    // occurrence 2 would find nothing. The place has to come from the sent text.
    QTest::newRow("same word, first then second")
        << tehTwice << firstThenSecond << QList<int>{0, 1} << "the cat the dog" << bothTeh << bothTeh;
    QTest::newRow("same word, second then first")
        << tehTwice << firstThenSecond << QList<int>{1, 0} << "the cat the dog" << bothTeh << bothTeh;
    QTest::newRow("same word, accept all")
        << tehTwice << firstThenSecond << QList<int>{-1} << "the cat the dog" << bothTeh << bothTeh;
    // The lists follow the answer, so the second occurrence is named first here while the
    // resulting text is the same as in the rows above.
    QTest::newRow("same word, accept all, answer lists the second first")
        << tehTwice << secondThenFirst << QList<int>{-1} << "the cat the dog" << QStringList{"teh#2#the", "teh#1#the"}
        << QStringList{"teh#2#the", "teh#1#the"};

    // Replacements that change the length move every later place.
    const QList<SpellIssue> shorthand{issue("u", 1, "you"), issue("r", 1, "are"), issue("teh", 1, "the")};
    const QStringList allShorthand{"u#1#you", "r#1#are", "teh#1#the"};
    // In "u r teh best", "r" starts at 2 and "teh" at 4. "you" moves both by 2, and "are" moves
    // "teh" by 2 more, so it is replaced at 8.
    QTest::newRow("longer replacements before later issues")
        << "u r teh best" << shorthand << QList<int>{0, 1, 2} << "you are the best" << allShorthand << allShorthand;
    QTest::newRow("longer replacements, last issue first")
        << "u r teh best" << shorthand << QList<int>{2, 0, 1} << "you are the best" << allShorthand << allShorthand;
    // The second "the " starts at 4 and is removed with its space, moving "sta" from 12 to 8. The
    // empty replacement gives an id that ends in '#'.
    QTest::newRow("a deletion before a later issue")
        << "the the cat sta" << QList<SpellIssue>{issue("the ", 2, ""), issue("sta", 1, "sat")} << QList<int>{-1}
        << "the cat sat" << QStringList{"the #2#", "sta#1#sat"} << QStringList{"the #2#", "sta#1#sat"};
    // In the sent text 'b' first appears at 2; the 'b' that 'a' -> 'b' puts at 0 is not it.
    QTest::newRow("a replacement that writes a later issue's text")
        << "a b" << QList<SpellIssue>{issue("a", 1, "b"), issue("b", 1, "c")} << QList<int>{-1} << "b c"
        << QStringList{"a#1#b", "b#1#c"} << QStringList{"a#1#b", "b#1#c"};

    // Places that share a character: the second accepted one is handled, not applied.
    const QList<SpellIssue> nested{issue("their is", 1, "there is"), issue("is", 1, "are")};
    QTest::newRow("overlap, the wider place first")
        << "their is teh" << nested << QList<int>{0, 1} << "there is teh" << QStringList{"their is#1#there is"}
        << QStringList{"their is#1#there is", "is#1#are"};
    QTest::newRow("overlap, the inner place first")
        << "their is teh" << nested << QList<int>{1, 0} << "their are teh" << QStringList{"is#1#are"}
        << QStringList{"their is#1#there is", "is#1#are"};
    // Both places contain "york", at 4 to 7. Accepting all goes through them in answer order, so
    // "new york" wins and "city" keeps its small letter.
    const QList<SpellIssue> crossing{issue("new york", 1, "New York"), issue("york city", 1, "York City")};
    QTest::newRow("overlap by one word, accept all")
        << "new york city" << crossing << QList<int>{-1} << "New York city" << QStringList{"new york#1#New York"}
        << QStringList{"new york#1#New York", "york city#1#York City"};
    // "bc" and "ab" share only the 'b' at 1. The answer lists "bc" first, so it is applied and
    // "ab" is not, although "ab" starts earlier in the text.
    QTest::newRow("overlap by one character")
        << "abc" << QList<SpellIssue>{issue("bc", 1, "X"), issue("ab", 1, "Y")} << QList<int>{-1} << "aX"
        << QStringList{"bc#1#X"} << QStringList{"bc#1#X", "ab#1#Y"};

    // Places that only touch share no character: both apply, side by side.
    const QList<SpellIssue> touching{issue("cat", 1, "cat "), issue("dog", 1, "dogs")};
    const QStringList bothTouching{"cat#1#cat ", "dog#1#dogs"};
    QTest::newRow("touching, in order") << "catdog" << touching << QList<int>{0, 1} << "cat dogs" << bothTouching
                                        << bothTouching;
    // Here "dog" has already become "dogs" when "cat " is put in front of it. The edit that ends
    // at the shared boundary must not count as covering the later one.
    QTest::newRow("touching, later first")
        << "catdog" << touching << QList<int>{1, 0} << "cat dogs" << bothTouching << bothTouching;
    // Deleting "b" leaves a place of length zero between "a" and "c". Both neighbours now touch it
    // and each other, and both must still apply.
    QTest::newRow("touching a deletion") << "abc"
                                         << QList<SpellIssue>{issue("b", 1, ""), issue("a", 1, "A"), issue("c", 1, "C")}
                                         << QList<int>{-1} << "AC" << QStringList{"b#1#", "a#1#A", "c#1#C"}
                                         << QStringList{"b#1#", "a#1#A", "c#1#C"};

    // The answer writes 'café' precomposed; the text has 'e' and a combining accent, one unit longer.
    const QString decomposed = QStringLiteral("cafe\u0301 or cafe\u0301?");
    // An exact search would not find these originals. The place found must also have the length it
    // has in the text, 5 units and not the 4 of the answer, or the combining accent would be left
    // behind after the replacement.
    const QList<SpellIssue> cafes{issue(QStringLiteral("caf\u00e9"), 1, "cafe"),
                                  issue(QStringLiteral("caf\u00e9"), 2, "coffee")};
    // The ids keep the precomposed spelling of the answer, not the spelling found in the text.
    const QStringList bothCafes{QStringLiteral("caf\u00e9#1#cafe"), QStringLiteral("caf\u00e9#2#coffee")};
    QTest::newRow("canonically equivalent, in order")
        << decomposed << cafes << QList<int>{0, 1} << "cafe or coffee?" << bothCafes << bothCafes;
    QTest::newRow("canonically equivalent, later first")
        << decomposed << cafes << QList<int>{1, 0} << "cafe or coffee?" << bothCafes << bothCafes;
}

void SpellReviewSessionTest::acceptedIssuesLandWhereTheModelMeant()
{
    QFETCH(QString, text);
    QFETCH(QList<SpellIssue>, issues);
    QFETCH(QList<int>, decisions);
    QFETCH(QString, expected);
    QFETCH(QStringList, accepted);
    QFETCH(QStringList, resolved);

    const auto review = session(text, issues);
    // No issue of a row may be dropped as impossible to locate; otherwise the positions in
    // decisions would point at other issues.
    QCOMPARE(review->issues(), issues);
    for (const int position : decisions) {
        if (position < 0)
            review->acceptAll();
        else
            review->acceptIssueAt(position);
    }
    QCOMPARE(review->workingText(), expected);
    QCOMPARE(review->property("accepted").toStringList(), accepted);
    QCOMPARE(review->property("resolved").toStringList(), resolved);
    // Issues that were only marked as handled count too: an overlap must not leave a session open.
    QVERIFY(review->isFinished());
    QCOMPARE(review->focusedIndex(), 0);
}

void SpellReviewSessionTest::acceptAllOnSameWordIssues()
{
    const auto review = session("teh cat teh dog", {issue("teh", 1, "the"), issue("teh", 2, "the")});
    ChangeCounter changes(review.get());

    review->acceptAll();
    QCOMPARE(review->workingText(), "the cat the dog");
    QCOMPARE(ids(review->acceptedIssues()), QStringList({"teh#1#the", "teh#2#the"}));
    // One net change per field, however many issues were handled.
    QCOMPARE(changes.takeCounts(), Counts({0, 0, 1, 1, 1, 0, 1, 1}));
    QCOMPARE(review->pendingCount(), 0);
}

void SpellReviewSessionTest::coveredIssueIsOnlyMarkedHandled()
{
    const auto review
        = session("new york city", {issue("new york", 1, "New York"), issue("york city", 1, "York City")});
    // Attached before the first acceptance, whose signals are thrown away below so that the last
    // comparison covers the covered issue alone.
    ChangeCounter changes(review.get());

    review->acceptFocused();
    QCOMPARE(review->workingText(), "New York city");
    changes.takeCounts();

    // Still pending and focused until decided; accepting it then leaves the text alone.
    QCOMPARE(review->focusedIssue(), std::optional(issue("york city", 1, "York City")));
    review->acceptFocused();
    QCOMPARE(review->workingText(), "New York city");
    QCOMPARE(review->accepted(), idSet({"new york#1#New York"}));
    QCOMPARE(review->resolved(), idSet({"new york#1#New York", "york city#1#York City"}));
    QCOMPARE(ids(review->acceptedIssues()), QStringList({"new york#1#New York"}));
    QVERIFY(review->isFinished());
    // These are the counts of a rejection: the text and the accepted ids stay as they were, so
    // they send no signal.
    QCOMPARE(changes.takeCounts(), Counts({0, 0, 0, 0, 1, 0, 1, 1}));
}

void SpellReviewSessionTest::issuesSharingAnIdLeaveTogether_data()
{
    QTest::addColumn<bool>("acceptAll");
    QTest::newRow("accept the focused one") << false;
    // This row also takes in the third issue, which shows that the place of "b" is still right
    // after the shared replacement was applied once.
    QTest::newRow("accept all") << true;
}

void SpellReviewSessionTest::issuesSharingAnIdLeaveTogether()
{
    QFETCH(bool, acceptAll);
    // 'a' -> 'aa' would still be locatable after its first application, so a second
    // application would show as 'aaa'.
    const auto review = session(
        "a b",
        {issue("a", 1, "aa", Kind::spelling, "One."), issue("a", 1, "aa", Kind::grammar, "Two."), issue("b", 1, "c")});
    if (acceptAll)
        review->acceptAll();
    else
        review->acceptFocused();

    // Applying "aa" once moves "b" from 2 to 3, where accepting all then replaces it with "c".
    QCOMPARE(review->workingText(), acceptAll ? "aa c" : "aa b");
    // Only the first two are compared, because accepting all adds the issue for "b" as a third.
    QCOMPARE(
        review->acceptedIssues().mid(0, 2),
        QList<SpellIssue>({issue("a", 1, "aa", Kind::spelling, "One."), issue("a", 1, "aa", Kind::grammar, "Two.")}));
    QCOMPARE(review->pendingCount(), acceptAll ? 0 : 1);
    // Issues are counted here, not ids: accepting the focused one gives 2 although the two share a
    // single id.
    QCOMPARE(review->acceptedIssueCount(), acceptAll ? 3 : 2);
}

void SpellReviewSessionTest::decisionsAreFinal()
{
    const auto review = session("a a", {issue("a", 1, "ab"), issue("a", 2, "x")});
    // The rejection comes before the counter is attached, so the zeros below show that the four
    // following calls emit nothing.
    review->reject(review->issues().at(0));
    ChangeCounter changes(review.get());

    review->accept(review->issues().at(0)); // a rejected issue is not reopened
    review->reject(review->issues().at(0));
    // The place is that of the first issue but the replacement differs, so the id a#1#zz matches
    // nothing in the session.
    review->accept(issue("a", 1, "zz")); // not an issue of this session
    review->reject(issue("b", 1, "c"));
    QCOMPARE(review->workingText(), "a a");
    QCOMPARE(changes.takeCounts(), Counts({0, 0, 0, 0, 0, 0, 0, 0}));

    // The focus has moved on to the second "a". The rejected first one is still in the text, so
    // only the last letter changes.
    review->acceptFocused();
    QCOMPARE(review->workingText(), "a x");
    review->acceptIssueAt(1); // already accepted: applied once only
    QCOMPARE(review->workingText(), "a x");
    QCOMPARE(review->accepted(), idSet({"a#2#x"}));
    QCOMPARE(review->resolved(), idSet({"a#1#ab", "a#2#x"}));
}

void SpellReviewSessionTest::acceptAllWithNothingPendingChangesNothing()
{
    const auto review = session("the dog", {issue("dog", 1, "cat")});
    // Decides the only issue, so the three calls that follow find nothing pending and no focused
    // issue.
    review->rejectFocused();
    ChangeCounter changes(review.get());
    review->acceptAll();
    review->acceptFocused();
    review->rejectFocused();
    QCOMPARE(review->workingText(), "the dog");
    QVERIFY(review->accepted().isEmpty());
    QCOMPARE(changes.takeCounts(), Counts({0, 0, 0, 0, 0, 0, 0, 0}));

    // A session that never had an issue takes another way to the same state: here nothing was ever
    // resolved.
    const auto empty = session("the dog", {});
    ChangeCounter emptyChanges(empty.get());
    empty->acceptAll();
    QCOMPARE(emptyChanges.takeCounts(), Counts({0, 0, 0, 0, 0, 0, 0, 0}));
}

void SpellReviewSessionTest::screenOperationsByIndexAndFocus()
{
    const auto review = session("x y z", {issue("x", 1, "1"), issue("y", 1, "2"), issue("z", 1, "3")});
    ChangeCounter changes(review.get());
    // Calling by name succeeds only for methods known to the meta-object system, which is how a
    // screen reaches them. It returns true although position 3 is past the last one, 2, because
    // the method is found and then ignores the position.
    QVERIFY(QMetaObject::invokeMethod(review.get(), "acceptIssueAt", Q_ARG(int, 3)));
    QVERIFY(QMetaObject::invokeMethod(review.get(), "rejectIssueAt", Q_ARG(int, -1)));
    QCOMPARE(changes.takeCounts(), Counts({0, 0, 0, 0, 0, 0, 0, 0}));

    // Rejects "y" while "x" has the focus. Only the resolved ids and the pending count change.
    QVERIFY(QMetaObject::invokeMethod(review.get(), "rejectIssueAt", Q_ARG(int, 1)));
    // The focus stays on the first pending issue; no signal for it.
    QCOMPARE(changes.takeCounts(), Counts({0, 0, 0, 0, 1, 0, 0, 1}));
    QVERIFY(QMetaObject::invokeMethod(review.get(), "acceptFocused"));
    QCOMPARE(review->workingText(), "1 y z");
    // After "x" the focus skips "y", which is already resolved, and lands on "z"; this call
    // therefore rejects "z" and finishes the session.
    QVERIFY(QMetaObject::invokeMethod(review.get(), "rejectFocused"));
    QCOMPARE(review->workingText(), "1 y z");
    QCOMPARE(review->resolved(), idSet({"x#1#1", "y#1#2", "z#1#3"}));
    QCOMPARE(review->accepted(), idSet({"x#1#1"}));
    QCOMPARE(review->focusedIndex(), 0);
}

void SpellReviewSessionTest::propertiesForTheScreen()
{
    const auto review = session("I has two apple",
                                {issue("has", 1, "have", Kind::grammar, "Agreement."),
                                 issue("apple", 1, "apples", Kind::wordChoice, "Plural.")});
    // A property that does not exist would give an invalid QVariant, which converts to 0, false or
    // an empty string. The expected values are therefore mostly ones that a missing property could
    // not produce, and acceptedIssueCount is read again below when it is 1.
    QCOMPARE(review->property("issueCount").toInt(), 2);
    QCOMPARE(review->property("pendingCount").toInt(), 2);
    QCOMPARE(review->property("acceptedIssueCount").toInt(), 0);
    QCOMPARE(review->property("hasFocusedIssue").toBool(), true);
    QCOMPARE(review->property("language").toString(), "en");
    QCOMPARE(review->property("originalText").toString(), "I has two apple");

    // For the screen each issue is a map with string keys. The test pins the names and the string
    // form of the kind, because a binding to a missing key would fail only when the screen runs.
    const QVariantList issues = review->property("issues").toList();
    QCOMPARE(issues.size(), 2);
    const QVariantMap second = issues.at(1).toMap();
    QCOMPARE(second.value("id").toString(), "apple#1#apples");
    QCOMPARE(second.value("kind").toString(), "wordChoice");
    QCOMPARE(second.value("title").toString(), "WORD CHOICE");
    QCOMPARE(second.value("iconName").toString(), "arrow.left.arrow.right");
    QCOMPARE(second.value("occurrence").toLongLong(), 1);

    QSignalSpy focusChanges(review.get(), &SpellReviewSession::focusedIssueChanged);
    QCOMPARE(review->property("focusedIssue").toMap().value("explanation").toString(), "Agreement.");
    review->acceptFocused();
    // The focused issue is read as a fresh map each time, so a screen depends on this signal to
    // know when to read it again.
    QCOMPARE(focusChanges.size(), 1);
    const QVariantMap focused = review->property("focusedIssue").toMap();
    QCOMPARE(focused.value("original").toString(), "apple");
    QCOMPARE(focused.value("replacement").toString(), "apples");
    QCOMPARE(focused.value("title").toString(), "WORD CHOICE");
    QCOMPARE(review->property("acceptedIssueCount").toInt(), 1);
    QCOMPARE(review->property("workingText").toString(), "I have two apple");

    review->rejectFocused();
    QCOMPARE(review->property("hasFocusedIssue").toBool(), false);
    // With no focused issue the property is an empty map, so looking up a key in it gives an empty
    // value.
    QVERIFY(review->property("focusedIssue").toMap().isEmpty());
    QCOMPARE(review->property("pendingCount").toInt(), 0);
}

// Runs on a QCoreApplication and so needs no display. The moc output is included below because the
// class with Q_OBJECT is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(SpellReviewSessionTest)
#include "tst_SpellReviewSession.moc"
