#include "checking/SpellReviewSession.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

using Kind = SpellIssue::Kind;

namespace {

SpellIssue issue(const QString &original, std::int64_t occurrence, const QString &replacement,
                 Kind type = Kind::spelling, const QString &explanation = QStringLiteral("Why."))
{
    return SpellIssue{original, replacement, occurrence, type, explanation};
}

std::unique_ptr<SpellReviewSession> session(const QString &text, const QList<SpellIssue> &issues)
{
    return std::make_unique<SpellReviewSession>(text, SpellCheckResult{QStringLiteral("en"), QStringLiteral("ignored"), issues});
}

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
    explicit ChangeCounter(SpellReviewSession *session)
        : m_originalText(session, &SpellReviewSession::originalTextChanged),
          m_issues(session, &SpellReviewSession::issuesChanged),
          m_workingText(session, &SpellReviewSession::workingTextChanged),
          m_accepted(session, &SpellReviewSession::acceptedChanged),
          m_resolved(session, &SpellReviewSession::resolvedChanged),
          m_focusedIndex(session, &SpellReviewSession::focusedIndexChanged),
          m_focusedIssue(session, &SpellReviewSession::focusedIssueChanged),
          m_pendingCount(session, &SpellReviewSession::pendingCountChanged)
    {
    }

    // originalText, issues, workingText, accepted, resolved, focusedIndex, focusedIssue, pendingCount
    QList<qsizetype> takeCounts()
    {
        QList<qsizetype> counts;
        for (QSignalSpy *spy : {&m_originalText, &m_issues, &m_workingText, &m_accepted, &m_resolved, &m_focusedIndex, &m_focusedIssue, &m_pendingCount}) {
            counts.append(spy->size());
            spy->clear();
        }
        return counts;
    }

private:
    QSignalSpy m_originalText, m_issues, m_workingText, m_accepted, m_resolved, m_focusedIndex, m_focusedIssue, m_pendingCount;
};

using Counts = QList<qsizetype>;

} // namespace

class SpellReviewSessionTest : public QObject {
    Q_OBJECT

private slots:
    void keepsLocatableIssuesInAnswerOrder();
    void sessionWithoutLocatableIssuesIsFinished();
    void acceptAppliesTheFocusedIssue();
    void rejectMarksHandledOnly();
    void derivedListsFollowAnswerOrder();
    void secondAppearanceGoneAfterEarlierAcceptance();
    void acceptAllOnSameWordIssues();
    void earlierReplacementMovesLaterIssue();
    void issuesSharingAnIdLeaveTogether_data();
    void issuesSharingAnIdLeaveTogether();
    void decisionsAreFinal();
    void acceptAllWithNothingPendingChangesNothing();
    void screenOperationsByIndexAndFocus();
    void propertiesForTheScreen();
};

void SpellReviewSessionTest::keepsLocatableIssuesInAnswerOrder()
{
    const auto review = session(QStringLiteral("teh cat sat on teh mat"),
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

    review->accept(*review->focusedIssue());
    QCOMPARE(review->workingText(), "I have two apple");
    QCOMPARE(review->accepted(), idSet({"has#1#have"}));
    QCOMPARE(review->resolved(), idSet({"has#1#have"}));
    QCOMPARE(review->focusedIssue(), std::optional(issue("apple", 1, "apples")));
    QCOMPARE(changes.takeCounts(), Counts({0, 0, 1, 1, 1, 0, 1, 1}));

    review->accept(*review->focusedIssue());
    QCOMPARE(review->workingText(), "I have two apples");
    QVERIFY(review->isFinished());
    QVERIFY(!review->focusedIssue());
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
    QCOMPARE(changes.takeCounts(), Counts({0, 0, 0, 0, 1, 0, 1, 1}));
}

void SpellReviewSessionTest::derivedListsFollowAnswerOrder()
{
    // The answer lists a later position first; decisions come in yet another order.
    const auto review = session("one two three four",
                                {issue("four", 1, "4"), issue("one", 1, "1"), issue("three", 1, "3"), issue("two", 1, "2")});
    review->acceptIssueAt(2);
    review->rejectIssueAt(3);
    review->acceptIssueAt(0);
    QCOMPARE(ids(review->pendingIssues()), QStringList({"one#1#1"}));
    QCOMPARE(ids(review->acceptedIssues()), QStringList({"four#1#4", "three#1#3"}));
    QCOMPARE(review->workingText(), "one two 3 4");
    QCOMPARE(review->property("accepted").toStringList(), QStringList({"four#1#4", "three#1#3"}));
    QCOMPARE(review->property("resolved").toStringList(), QStringList({"four#1#4", "three#1#3", "two#1#2"}));
}

void SpellReviewSessionTest::secondAppearanceGoneAfterEarlierAcceptance()
{
    const auto review = session("teh cat teh dog", {issue("teh", 1, "the"), issue("teh", 2, "the")});
    ChangeCounter changes(review.get());

    review->acceptFocused();
    QCOMPARE(review->workingText(), "the cat teh dog");
    changes.takeCounts();

    // Counted in the new text there is no second 'teh' any more: handled, not applied.
    review->acceptFocused();
    QCOMPARE(review->workingText(), "the cat teh dog");
    QCOMPARE(review->accepted(), idSet({"teh#1#the"}));
    QCOMPARE(review->resolved(), idSet({"teh#1#the", "teh#2#the"}));
    QVERIFY(review->isFinished());
    QCOMPARE(changes.takeCounts(), Counts({0, 0, 0, 0, 1, 0, 1, 1}));
}

void SpellReviewSessionTest::acceptAllOnSameWordIssues()
{
    const auto review = session("teh cat teh dog", {issue("teh", 1, "the"), issue("teh", 2, "the")});
    ChangeCounter changes(review.get());

    review->acceptAll();
    QCOMPARE(review->workingText(), "the cat teh dog");
    QCOMPARE(review->accepted(), idSet({"teh#1#the"}));
    QCOMPARE(review->resolved(), idSet({"teh#1#the", "teh#2#the"}));
    QCOMPARE(ids(review->acceptedIssues()), QStringList({"teh#1#the"}));
    // One net change per field, however many issues were handled.
    QCOMPARE(changes.takeCounts(), Counts({0, 0, 1, 1, 1, 0, 1, 1}));
    QCOMPARE(review->pendingCount(), 0);
}

void SpellReviewSessionTest::earlierReplacementMovesLaterIssue()
{
    // In the sent text 'b' first appears at 2; after 'a' -> 'b' the first 'b' is at 0.
    const auto review = session("a b", {issue("a", 1, "b"), issue("b", 1, "c")});
    review->acceptAll();
    QCOMPARE(review->workingText(), "c b");
    QCOMPARE(ids(review->acceptedIssues()), QStringList({"a#1#b", "b#1#c"}));
}

void SpellReviewSessionTest::issuesSharingAnIdLeaveTogether_data()
{
    QTest::addColumn<bool>("acceptAll");
    QTest::newRow("accept the focused one") << false;
    QTest::newRow("accept all") << true;
}

void SpellReviewSessionTest::issuesSharingAnIdLeaveTogether()
{
    QFETCH(bool, acceptAll);
    // 'a' -> 'aa' would still be locatable after its first application, so a second
    // application would show as 'aaa'.
    const auto review = session("a b", {issue("a", 1, "aa", Kind::spelling, "One."), issue("a", 1, "aa", Kind::grammar, "Two."),
                                        issue("b", 1, "c")});
    if (acceptAll)
        review->acceptAll();
    else
        review->acceptFocused();

    QCOMPARE(review->workingText(), acceptAll ? "aa c" : "aa b");
    QCOMPARE(review->acceptedIssues().mid(0, 2),
             QList<SpellIssue>({issue("a", 1, "aa", Kind::spelling, "One."), issue("a", 1, "aa", Kind::grammar, "Two.")}));
    QCOMPARE(review->pendingCount(), acceptAll ? 0 : 1);
    QCOMPARE(review->acceptedIssueCount(), acceptAll ? 3 : 2);
}

void SpellReviewSessionTest::decisionsAreFinal()
{
    const auto review = session("a a", {issue("a", 1, "ab"), issue("a", 2, "x")});
    review->reject(review->issues().at(0));
    ChangeCounter changes(review.get());

    review->accept(review->issues().at(0));  // a rejected issue is not reopened
    review->reject(review->issues().at(0));
    review->accept(issue("a", 1, "zz"));     // not an issue of this session
    review->reject(issue("b", 1, "c"));
    QCOMPARE(review->workingText(), "a a");
    QCOMPARE(changes.takeCounts(), Counts({0, 0, 0, 0, 0, 0, 0, 0}));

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
    review->rejectFocused();
    ChangeCounter changes(review.get());
    review->acceptAll();
    review->acceptFocused();
    review->rejectFocused();
    QCOMPARE(review->workingText(), "the dog");
    QVERIFY(review->accepted().isEmpty());
    QCOMPARE(changes.takeCounts(), Counts({0, 0, 0, 0, 0, 0, 0, 0}));

    const auto empty = session("the dog", {});
    ChangeCounter emptyChanges(empty.get());
    empty->acceptAll();
    QCOMPARE(emptyChanges.takeCounts(), Counts({0, 0, 0, 0, 0, 0, 0, 0}));
}

void SpellReviewSessionTest::screenOperationsByIndexAndFocus()
{
    const auto review = session("x y z", {issue("x", 1, "1"), issue("y", 1, "2"), issue("z", 1, "3")});
    ChangeCounter changes(review.get());
    QVERIFY(QMetaObject::invokeMethod(review.get(), "acceptIssueAt", Q_ARG(int, 3)));
    QVERIFY(QMetaObject::invokeMethod(review.get(), "rejectIssueAt", Q_ARG(int, -1)));
    QCOMPARE(changes.takeCounts(), Counts({0, 0, 0, 0, 0, 0, 0, 0}));

    QVERIFY(QMetaObject::invokeMethod(review.get(), "rejectIssueAt", Q_ARG(int, 1)));
    // The focus stays on the first pending issue; no signal for it.
    QCOMPARE(changes.takeCounts(), Counts({0, 0, 0, 0, 1, 0, 0, 1}));
    QVERIFY(QMetaObject::invokeMethod(review.get(), "acceptFocused"));
    QCOMPARE(review->workingText(), "1 y z");
    QVERIFY(QMetaObject::invokeMethod(review.get(), "rejectFocused"));
    QCOMPARE(review->workingText(), "1 y z");
    QCOMPARE(review->resolved(), idSet({"x#1#1", "y#1#2", "z#1#3"}));
    QCOMPARE(review->accepted(), idSet({"x#1#1"}));
    QCOMPARE(review->focusedIndex(), 0);
}

void SpellReviewSessionTest::propertiesForTheScreen()
{
    const auto review = session("I has two apple",
                                {issue("has", 1, "have", Kind::grammar, "Agreement."), issue("apple", 1, "apples", Kind::wordChoice, "Plural.")});
    QCOMPARE(review->property("issueCount").toInt(), 2);
    QCOMPARE(review->property("pendingCount").toInt(), 2);
    QCOMPARE(review->property("acceptedIssueCount").toInt(), 0);
    QCOMPARE(review->property("hasFocusedIssue").toBool(), true);
    QCOMPARE(review->property("language").toString(), "en");
    QCOMPARE(review->property("originalText").toString(), "I has two apple");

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
    QCOMPARE(focusChanges.size(), 1);
    const QVariantMap focused = review->property("focusedIssue").toMap();
    QCOMPARE(focused.value("original").toString(), "apple");
    QCOMPARE(focused.value("replacement").toString(), "apples");
    QCOMPARE(focused.value("title").toString(), "WORD CHOICE");
    QCOMPARE(review->property("acceptedIssueCount").toInt(), 1);
    QCOMPARE(review->property("workingText").toString(), "I have two apple");

    review->rejectFocused();
    QCOMPARE(review->property("hasFocusedIssue").toBool(), false);
    QVERIFY(review->property("focusedIssue").toMap().isEmpty());
    QCOMPARE(review->property("pendingCount").toInt(), 0);
}

QTEST_GUILESS_MAIN(SpellReviewSessionTest)
#include "tst_SpellReviewSession.moc"
