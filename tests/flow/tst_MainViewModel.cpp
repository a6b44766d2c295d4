/*
 * Drives a MainViewModel through whole text checks against a fixture server that replies with
 * queued answers, then compares the requests sent, the view state, the in-memory history and the
 * stored data. A check first asks for a structured answer and, if that fails or cannot be read,
 * sends a second, plain request. Answers are used up in the order they were queued, so each test
 * must queue them before it starts the check, one per expected request. Every test gets its own
 * fixture and view model, and a fixed clock makes the recorded time predictable.
 */
#include "CheckFlowFixture.h"

#include "assistant/OpenAiAssistants.h"
#include "checking/MainViewModel.h"

#include <QSignalSpy>
#include <QTest>

// Needed for StandInAnswer to travel as a column of test data through addColumn and QFETCH.
Q_DECLARE_METATYPE(StandInAnswer)

namespace {

constexpr std::int64_t fixedSecond = 1'700'000'000;

QDateTime fixedClock()
{
    // The extra 900 ms tell truncation from rounding: 1,700,000,000,900 ms must be recorded as
    // second 1,700,000,000, not 1,700,000,001.
    return QDateTime::fromMSecsSinceEpoch(fixedSecond * 1000 + 900, Qt::UTC); // 12.9 s past: truncated
}

} // namespace

class MainViewModelTest : public QObject {
    Q_OBJECT

    std::unique_ptr<CheckFlowFixture> f;
    // Declared after the fixture so that it is destroyed first, since it is built on the fixture's
    // service, history and store.
    std::unique_ptr<MainViewModel> vm;

    // Returns true only if the check started, finished within 10 seconds and reported success.
    // False therefore covers three cases, which is why the failure test also looks at the state
    // left behind.
    bool runCheck(const QString &text)
    {
        vm->setText(text);
        QSignalSpy finished(vm.get(), &MainViewModel::checkFinished);
        vm->check();
        // The running flag has to be set by the time check() returns; a check that never started
        // would otherwise cost the full timeout.
        if (!vm->isRunning())
            return false;
        if (!finished.wait(10000))
            return false;
        return finished.first().first().toBool();
    }

private slots:
    // Qt Test calls this before each test function and each data row, so no history, counter or
    // queued answer carries over.
    void init()
    {
        f = std::make_unique<CheckFlowFixture>();
        vm = std::make_unique<MainViewModel>(f->service, *f->history, *f->store, fixedClock);
    }
    void cleanup()
    {
        vm.reset();
        f.reset();
    }

    void textCountFollowsUserPerceivedCharacters()
    {
        QSignalSpy counted(vm.get(), &MainViewModel::textCountChanged);
        vm->setText(QStringLiteral("cafe\u0301 \U0001F468\u200D\U0001F469\u200D\U0001F467"));
        // "café" gives 4 although its accent is a separate code point, the space 1, and the family
        // emoji joined from three people 1. Counting UTF-16 units would give 14.
        QCOMPARE(vm->textCount(), 6);
        QCOMPARE(counted.count(), 1);
    }

    void emptyTextDoesNothing()
    {
        vm->check();
        QVERIFY(!vm->isRunning());
        // Gives the event loop time to deliver a stray request; without the wait, the count could
        // be zero merely because nothing had been processed yet.
        QTest::qWait(50);
        QCOMPARE(f->server.requests().size(), 0);
    }

    // The structured answer is recorded as a two-step entry holding only the issues found in the sent text.
    void structuredAnswerIsRecorded()
    {
        const QString sent = QStringLiteral("I has two apple and teh cat.");
        nlohmann::ordered_json answer = {
            {"language", "en"},
            {"corrected", " I have two apples and the cat. "},
            {"issues", {CheckFlowFixture::issue("has", "have", 1, "grammar"),
                        CheckFlowFixture::issue("apple", "apples", 1, "grammar"),
                        CheckFlowFixture::issue("dog", "dogs", 1), // not in the text: dropped
                        CheckFlowFixture::issue("teh", "the", 2),  // only one "teh": dropped
                        CheckFlowFixture::issue("teh", "the", 1)}}};
        f->server.enqueue(StandInAnswer::json(CheckFlowFixture::checkAnswer(answer)));

        QSignalSpy shown(vm.get(), &MainViewModel::showResultChanged);
        QVERIFY(runCheck(sent));

        QCOMPARE(f->server.requests().size(), 1);
        const auto request = f->server.requests().at(0).json();
        QCOMPARE(request["input"][0]["content"][0]["text"].get<std::string>(), sent.toStdString());
        QCOMPARE(request["instructions"].get<std::string>(),
                 OpenAiAssistants(OpenAiAssistants::spellChecker).instructions({}).toStdString());
        QCOMPARE(request["text"]["format"]["name"].get<std::string>(), std::string("spell_check_result"));

        QVERIFY(!vm->isRunning());
        QVERIFY(vm->showResult());
        // The result view must open once for the whole check, not once per stage.
        QCOMPARE(shown.count(), 1);
        const auto history = f->history->dataset().toList();
        QCOMPARE(history.size(), 1);
        const ResultHistoryModel &entry = history.first();
        QCOMPARE(vm->selectedResult(), entry);
        QCOMPARE(entry.orjinal, sent);
        QCOMPARE(entry.corrected, QStringLiteral(" I have two apples and the cat. "));
        QCOMPARE(entry.createdOn, fixedSecond);
        QCOMPARE(entry.steps.size(), 2);
        QCOMPARE(entry.steps[0].text, sent);
        QCOMPARE(entry.steps[0].process, QStringLiteral("Orjinal"));
        QVERIFY(!entry.steps[0].subProcess && !entry.steps[0].issues);
        QCOMPARE(entry.steps[1].text, entry.corrected); // exactly as received
        QCOMPARE(entry.steps[1].process, QStringLiteral("Spell Check"));
        QVERIFY(!entry.steps[1].subProcess);
        QVERIFY(entry.steps[1].issues);
        QStringList ids;
        for (const auto &issue : *entry.steps[1].issues)
            ids << issue.id();
        // An id joins the original, its occurrence and the replacement with "#". The surviving
        // issues keep the order of the answer, without dog#1#dogs and teh#2#the.
        QCOMPARE(ids, (QStringList{"has#1#have", "apple#1#apples", "teh#1#the"}));

        QCOMPARE(f->store->integerValue(QStringLiteral("queryCount")), std::optional<std::int64_t>(1));
        // The entry must survive the trip through storage unchanged, not just exist in memory.
        QCOMPARE(f->storedHistory(), history);
    }

    // "zzz" does not occur in "Fine.", so its issue is dropped, yet the list stays present but
    // empty. That marks a structured answer, whereas the plain fallback leaves the list absent.
    void answerWithNoLocatableIssueKeepsAnEmptyList()
    {
        f->server.enqueue(StandInAnswer::json(CheckFlowFixture::checkAnswer(
            {{"language", "en"}, {"corrected", "Fine."}, {"issues", {CheckFlowFixture::issue("zzz", "z", 1)}}})));
        QVERIFY(runCheck(QStringLiteral("Fine.")));
        const auto &checked = f->history->dataset().toList().first().steps[1];
        QVERIFY(checked.issues);
        QVERIFY(checked.issues->isEmpty());
    }

    // An unreadable structured answer falls back to a plain request; its answer is stored unread.
    void plainFallbackIsRecorded_data()
    {
        QTest::addColumn<StandInAnswer>("structured");
        QTest::newRow("not JSON") << StandInAnswer::json(ResponsesBody::withText("Sure! Here it is."));
        // One issue lacking a field makes the whole answer unreadable, unlike an issue that is
        // merely not found in the text, which is dropped alone.
        QTest::newRow("missing explanation") << StandInAnswer::json(CheckFlowFixture::checkAnswer(
            {{"language", "en"}, {"corrected", "x"}, {"issues", {{{"original", "a"}, {"replacement", "b"},
                                                                   {"occurrence", 1}, {"type", "spelling"}}}}}));
        QTest::newRow("server error") << StandInAnswer::status(503);
    }
    void plainFallbackIsRecorded()
    {
        QFETCH(StandInAnswer, structured);
        f->server.enqueue(structured);
        // Looks like JSON and has outer whitespace on purpose, so any parsing or trimming of the
        // plain answer would show up in the comparisons below.
        f->server.enqueue(StandInAnswer::json(ResponsesBody::withText("  {\"corrected\": \"whatever\"}\n")));

        // A single space counts as text: the check runs and the space is sent and recorded
        // untrimmed, while empty text starts nothing.
        QVERIFY(runCheck(QStringLiteral(" ")));
        QCOMPARE(f->server.requests().size(), 2);
        const auto plainRequest = f->server.requests().at(1).json();
        QVERIFY(!plainRequest.contains("text"));
        QVERIFY(plainRequest["instructions"] == f->server.requests().at(0).json()["instructions"]);
        QCOMPARE(plainRequest["input"][0]["content"][0]["text"].get<std::string>(), std::string(" "));

        const ResultHistoryModel entry = f->history->dataset().toList().first();
        QCOMPARE(entry.orjinal, QStringLiteral(" "));
        QCOMPARE(entry.corrected, QStringLiteral("  {\"corrected\": \"whatever\"}\n"));
        QCOMPARE(entry.steps[1].text, entry.corrected);
        QVERIFY(!entry.steps[1].issues); // absent, not empty
        // The counter grows per recorded check, not per request: two requests were sent here, but
        // it stands at 1.
        QCOMPARE(f->store->integerValue(QStringLiteral("queryCount")), std::optional<std::int64_t>(1));
        QVERIFY(vm->showResult());
    }

    void bothFailuresOnlyLog()
    {
        f->server.enqueue(StandInAnswer::status(500));
        f->server.enqueue(StandInAnswer::status(401));
        // Must be set before the check logs. The test also fails if the message never comes, so
        // this proves that the second failure, the 401, is the one reported.
        QTest::ignoreMessage(QtInfoMsg, "Error: The OpenAI API key is missing or invalid.");
        QVERIFY(!runCheck(QStringLiteral("Some text")));
        QVERIFY(!vm->isRunning());
        QVERIFY(!vm->showResult());
        QVERIFY(!vm->hasSelectedResult());
        QCOMPARE(vm->text(), QStringLiteral("Some text"));
        QVERIFY(f->history->dataset().toList().isEmpty());
        QVERIFY(f->storedHistory().isEmpty());
        // The counter is absent rather than zero, because a failed check never writes it.
        QCOMPARE(f->store->integerValue(QStringLiteral("queryCount")), std::nullopt);
    }

    void newestEntryComesFirstAndCounterGrows()
    {
        f->server.enqueue(StandInAnswer::json(CheckFlowFixture::checkAnswer({{"language", "en"}, {"corrected", "one"}, {"issues", nlohmann::json::array()}})));
        QVERIFY(runCheck(QStringLiteral("one")));
        // The middle check goes through the fallback, so three checks use four answers and the
        // counter still ends at 3.
        f->server.enqueue(StandInAnswer::status(400));
        f->server.enqueue(StandInAnswer::json(ResponsesBody::withText("two")));
        QVERIFY(runCheck(QStringLiteral("two")));
        f->server.enqueue(StandInAnswer::json(CheckFlowFixture::checkAnswer({{"language", "en"}, {"corrected", "three"}, {"issues", nlohmann::json::array()}})));
        QVERIFY(runCheck(QStringLiteral("three")));

        QStringList order;
        for (const auto &entry : f->storedHistory())
            order << entry.orjinal;
        QCOMPARE(order, (QStringList{"three", "two", "one"}));
        QCOMPARE(f->store->integerValue(QStringLiteral("queryCount")), std::optional<std::int64_t>(3));
        QCOMPARE(vm->selectedResult()->orjinal, QStringLiteral("three"));
    }

    void tappingARecentEntrySelectsIt()
    {
        f->server.enqueue(StandInAnswer::json(CheckFlowFixture::checkAnswer({{"language", "en"}, {"corrected", "old"}, {"issues", nlohmann::json::array()}})));
        QVERIFY(runCheck(QStringLiteral("old")));
        f->server.enqueue(StandInAnswer::json(CheckFlowFixture::checkAnswer({{"language", "en"}, {"corrected", "new"}, {"issues", nlohmann::json::array()}})));
        QVERIFY(runCheck(QStringLiteral("new")));

        // The history is now "new", "old", so index 1 is the older entry, and the selection has to
        // move away from "new".
        vm->openHistoryEntry(1);
        QVERIFY(vm->showResultByHistory());
        QCOMPARE(vm->selectedResult()->orjinal, QStringLiteral("old"));
        // Cleared so that the next call can be seen to leave it false; index 2 equals the size of
        // the list, the first invalid value.
        vm->setShowResultByHistory(false);
        vm->openHistoryEntry(2); // out of range: nothing
        QVERIFY(!vm->showResultByHistory());
    }
};

// Runs the tests on a QCoreApplication, which supplies the event loop the waits need without
// requiring a display.
QTEST_GUILESS_MAIN(MainViewModelTest)
#include "tst_MainViewModel.moc"
