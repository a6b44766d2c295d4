/*
 * Follows a check from typed text to stored entry, through a real service whose requests go to a
 * local server with prepared answers. A test queues the answers in the order the requests will
 * come, calls runCheck() and then compares the requests received, the state of the view model, the
 * history in memory and the history read back from the file. A check may take two requests, a
 * structured one and then a plain one, so many tests queue two answers. Where a failure is
 * expected, its log line is announced beforehand with QTest::ignoreMessage, which also makes the
 * test fail if the line does not come.
 */
#include "CheckFlowFixture.h"

#include "assistant/OpenAiAssistants.h"
#include "checking/HistoryViewModel.h"
#include "checking/MainViewModel.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

// Lets a StandInAnswer travel in a QVariant, which the data columns and QFETCH below rely on.
Q_DECLARE_METATYPE(StandInAnswer)

namespace {

constexpr std::int64_t fixedSecond = 1'700'000'000;

// Stands 900 ms after fixedSecond. A recorded time of 1700000000 proves that the fraction is cut
// off, since rounding would give 1700000001.
QDateTime fixedClock()
{
    return QDateTime::fromMSecsSinceEpoch(fixedSecond * 1000 + 900, Qt::UTC); // 12.9 s past: truncated
}

} // namespace

// Qt Test calls init() and cleanup() around each test function and each data row, so no row sees
// the answers, requests or history of another.
class MainViewModelTest : public QObject {
    Q_OBJECT

    std::unique_ptr<CheckFlowFixture> f;
    // Built from objects that f owns, so it has to go before f. Declaring it after f keeps that
    // order on destruction too.
    std::unique_ptr<MainViewModel> vm;

    // Returns what checkFinished reported. False also stands for a check that did not start or did
    // not finish within ten seconds, so the failure tests look at the requests and the message as
    // well.
    bool runCheck(const QString &text)
    {
        vm->setText(text);
        QSignalSpy finished(vm.get(), &MainViewModel::checkFinished);
        vm->check();
        // A check that was not started sends no signal, and waiting for one would cost the full
        // ten seconds.
        if (!vm->isRunning())
            return false;
        if (!finished.wait(10000))
            return false;
        return finished.first().first().toBool();
    }

private slots:
    void init()
    {
        f = std::make_unique<CheckFlowFixture>();
        // The fixed clock makes the recorded time of an entry predictable.
        vm = std::make_unique<MainViewModel>(f->service, *f->history, *f->store, fixedClock);
    }
    void cleanup()
    {
        // The view model goes first, while the service, history and store it was given still
        // exist.
        vm.reset();
        f.reset();
    }

    void textCountFollowsUserPerceivedCharacters()
    {
        QSignalSpy counted(vm.get(), &MainViewModel::textCountChanged);
        // The accented e is two code points and the family is three emoji held together by
        // joiners, yet a reader sees six characters: four letters, a space and one picture. The
        // string's own length would be 14.
        vm->setText(QStringLiteral("cafe\u0301 \U0001F468\u200D\U0001F469\u200D\U0001F467"));
        QCOMPARE(vm->textCount(), 6);
        QCOMPARE(counted.count(), 1);
    }

    // A text of nothing but white space is nothing to check: nothing is sent or stored.
    void blankTextIsNothingToCheck_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("blank");
        QTest::newRow("empty") << QString() << true;
        QTest::newRow("spaces") << QStringLiteral("     ") << true;
        // Besides CR and LF this holds the line separator, the paragraph separator and the
        // next-line control character, which a test for '\n' alone would miss.
        QTest::newRow("line breaks of every kind") << QStringLiteral("\n\r\n\r\u2028\u2029\u0085") << true;
        QTest::newRow("tabs and no-break spaces") << QStringLiteral("\t \u00a0\u3000\t") << true;
        QTest::newRow("one letter among spaces") << QStringLiteral(" \n a \n") << false;
        QTest::newRow("a full stop") << QStringLiteral(".") << false;
        QTest::newRow("an emoji") << QStringLiteral("\U0001F600") << false;
    }
    void blankTextIsNothingToCheck()
    {
        QFETCH(QString, text);
        QFETCH(bool, blank);
        // The static test and canCheck below must agree, or the button would offer a check that
        // check() then refuses.
        QCOMPARE(MainViewModel::isBlank(text), blank);

        vm->setText(text);
        QCOMPARE(vm->canCheck(), !blank);
        if (!blank)
            return; // a real check is covered below
        QSignalSpy finished(vm.get(), &MainViewModel::checkFinished);
        QVERIFY(!vm->check());
        QVERIFY(!vm->isRunning());
        // Runs the event loop for a moment, so that a request sent by mistake would have time to
        // reach the server and be counted.
        QTest::qWait(50);
        QCOMPARE(f->server.requests().size(), 0);
        QCOMPARE(finished.count(), 0);
        QVERIFY(f->storedHistory().isEmpty());
        QCOMPARE(vm->text(), text); // the field keeps what was typed
    }

    // canCheck follows both the text and a running check, and announces each turn once.
    void canCheckFollowsTextAndRunningCheck()
    {
        QSignalSpy turned(vm.get(), &MainViewModel::canCheckChanged);
        QVERIFY(!vm->canCheck());
        // From empty to blank nothing changes for the button, so no signal is due.
        vm->setText(QStringLiteral("  \n"));
        QCOMPARE(turned.count(), 0);
        vm->setText(QStringLiteral("  \nx"));
        QVERIFY(vm->canCheck());
        QCOMPARE(turned.count(), 1);
        // One checkable text replaces another: canCheck stays true and must not be announced
        // again.
        vm->setText(QStringLiteral("y"));
        QCOMPARE(turned.count(), 1);

        // The delay keeps the request open long enough to look at the state during the check.
        f->server.enqueue(
            StandInAnswer::json(CheckFlowFixture::checkAnswer(
                                    {{"language", "en"}, {"corrected", "y"}, {"issues", nlohmann::json::array()}}))
                .after(std::chrono::milliseconds(100)));
        QSignalSpy finished(vm.get(), &MainViewModel::checkFinished);
        QVERIFY(vm->check());
        QVERIFY(!vm->canCheck());
        QCOMPARE(turned.count(), 2);
        QVERIFY(!vm->check()); // a second tap while it runs sends nothing
        QVERIFY(finished.wait(10000));
        QVERIFY(vm->canCheck());
        // The three turns are the first real text, the start of the check and its end. The refused
        // second call adds none.
        QCOMPARE(turned.count(), 3);
        QCOMPARE(f->server.requests().size(), 1);
    }

    // The structured answer is recorded as a two-step entry holding only the issues found in the sent text.
    void structuredAnswerIsRecorded()
    {
        // Each issue is looked up in this text, not in the corrected one. "teh" stands here once,
        // so an issue naming its second occurrence has no place.
        const QString sent = QStringLiteral("I has two apple and teh cat.");
        nlohmann::ordered_json answer = {{"language", "en"},
                                         {"corrected", " I have two apples and the cat. "},
                                         {"issues",
                                          {CheckFlowFixture::issue("has", "have", 1, "grammar"),
                                           CheckFlowFixture::issue("apple", "apples", 1, "grammar"),
                                           CheckFlowFixture::issue("dog", "dogs", 1), // not in the text: dropped
                                           CheckFlowFixture::issue("teh", "the", 2), // only one "teh": dropped
                                           CheckFlowFixture::issue("teh", "the", 1)}}};
        f->server.enqueue(StandInAnswer::json(CheckFlowFixture::checkAnswer(answer)));

        QSignalSpy shown(vm.get(), &MainViewModel::showResultChanged);
        QVERIFY(runCheck(sent));

        QCOMPARE(f->server.requests().size(), 1);
        const auto request = f->server.requests().at(0).json();
        // The text must reach the model unchanged, since the issues it returns are located in what
        // was sent.
        QCOMPARE(request["input"][0]["content"][0]["text"].get<std::string>(), sent.toStdString());
        QCOMPARE(request["instructions"].get<std::string>(),
                 OpenAiAssistants(OpenAiAssistants::spellChecker).instructions({}).toStdString());
        QCOMPARE(request["text"]["format"]["name"].get<std::string>(), std::string("spell_check_result"));

        QVERIFY(!vm->isRunning());
        QVERIFY(vm->showResult());
        QCOMPARE(shown.count(), 1);
        const auto history = f->history->dataset().toList();
        QCOMPARE(history.size(), 1);
        const ResultHistoryModel &entry = history.first();
        // The result on screen is the stored entry itself, compared as a whole.
        QCOMPARE(vm->selectedResult(), entry);
        QCOMPARE(entry.orjinal, sent);
        QCOMPARE(entry.corrected, QStringLiteral(" I have two apples and the cat. "));
        QCOMPARE(entry.createdOn, fixedSecond);
        QCOMPARE(entry.steps.size(), 2);
        QCOMPARE(entry.steps[0].text, sent);
        QCOMPARE(entry.steps[0].process, QStringLiteral("Orjinal"));
        // The first step records the input, so it carries neither a sub-process nor a list of
        // issues.
        QVERIFY(!entry.steps[0].subProcess && !entry.steps[0].issues);
        QCOMPARE(entry.steps[1].text, entry.corrected); // exactly as received
        QCOMPARE(entry.steps[1].process, QStringLiteral("Spell Check"));
        QVERIFY(!entry.steps[1].subProcess);
        QVERIFY(entry.steps[1].issues);
        QStringList ids;
        for (const auto &issue : *entry.steps[1].issues)
            ids << issue.id();
        // An id joins the original, the occurrence counted from 1 and the replacement with '#'. Of
        // the five issues received three are left, in the order of the answer.
        QCOMPARE(ids, (QStringList{"has#1#have", "apple#1#apples", "teh#1#the"}));

        QCOMPARE(f->store->integerValue(QStringLiteral("queryCount")), std::optional<std::int64_t>(1));
        // The file holds the same entry as the manager, so nothing is lost in writing and reading
        // it back.
        QCOMPARE(f->storedHistory(), history);
    }

    // When each issue is dropped the list is still there, but empty: the answer was structured and
    // had nothing that could be marked. An absent list means something else, namely a plain
    // answer.
    void answerWithNoLocatableIssueKeepsAnEmptyList()
    {
        f->server.enqueue(StandInAnswer::json(CheckFlowFixture::checkAnswer(
            {{"language", "en"}, {"corrected", "Fine."}, {"issues", {CheckFlowFixture::issue("zzz", "z", 1)}}})));
        QVERIFY(runCheck(QStringLiteral("Fine.")));
        const ResultHistoryStepModel checked = f->history->dataset().toList().first().steps[1];
        QVERIFY(checked.issues);
        QVERIFY(checked.issues->isEmpty());
    }

    // An unreadable structured answer falls back to a plain request; its answer is stored unread.
    void plainFallbackIsRecorded_data()
    {
        QTest::addColumn<StandInAnswer>("structured");
        QTest::newRow("not JSON") << StandInAnswer::json(ResponsesBody::withText("Sure! Here it is."));
        // One field missing from one issue makes the whole structured answer unusable, even though
        // its corrected text could be read.
        QTest::newRow("missing explanation") << StandInAnswer::json(CheckFlowFixture::checkAnswer(
            {{"language", "en"},
             {"corrected", "x"},
             {"issues", {{{"original", "a"}, {"replacement", "b"}, {"occurrence", 1}, {"type", "spelling"}}}}}));
        QTest::newRow("server error") << StandInAnswer::status(503);
    }
    void plainFallbackIsRecorded()
    {
        QFETCH(StandInAnswer, structured);
        f->server.enqueue(structured);
        // This answer looks like JSON on purpose. It must be kept as plain text, with its leading
        // spaces and final newline, and not be parsed for a "corrected" field.
        f->server.enqueue(StandInAnswer::json(ResponsesBody::withText("  {\"corrected\": \"whatever\"}\n")));

        QVERIFY(runCheck(QStringLiteral(" x ")));
        QCOMPARE(f->server.requests().size(), 2);
        const auto plainRequest = f->server.requests().at(1).json();
        // The plain request has no "text" part, which is where the first request names its result
        // format. The instructions and the input stay the same.
        QVERIFY(!plainRequest.contains("text"));
        QVERIFY(plainRequest["instructions"] == f->server.requests().at(0).json()["instructions"]);
        QCOMPARE(plainRequest["input"][0]["content"][0]["text"].get<std::string>(), std::string(" x "));

        const ResultHistoryModel entry = f->history->dataset().toList().first();
        QCOMPARE(entry.orjinal, QStringLiteral(" x "));
        QCOMPARE(entry.corrected, QStringLiteral("  {\"corrected\": \"whatever\"}\n"));
        QCOMPARE(entry.steps[1].text, entry.corrected);
        QVERIFY(!entry.steps[1].issues); // absent, not empty
        // Two requests were made for one check, and the counter goes up by one.
        QCOMPARE(f->store->integerValue(QStringLiteral("queryCount")), std::optional<std::int64_t>(1));
        QVERIFY(vm->showResult());
    }

    // Both attempts fail: nothing is recorded, the log keeps its line and the window is told.
    void bothFailuresAreReportedAndNothingIsRecorded()
    {
        // The error status uses up the structured attempt, and the body that breaks off halfway
        // then fails the plain one.
        f->server.enqueue(StandInAnswer::status(500));
        f->server.enqueue(StandInAnswer::halfBody(ResponsesBody::withText(QStringLiteral("Cut short"))));
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("^Error: ")));
        QVERIFY(!runCheck(QStringLiteral("Some text")));
        QCOMPARE(f->server.requests().size(), 2);
        QVERIFY(!vm->isRunning());
        QVERIFY(!vm->showResult());
        QVERIFY(!vm->hasSelectedResult());
        // The typed text survives the failure, so the user can try again without entering it a
        // second time.
        QCOMPARE(vm->text(), QStringLiteral("Some text"));
        QVERIFY(f->history->dataset().toList().isEmpty());
        QVERIFY(f->storedHistory().isEmpty());
        // The counter has not been written at all, which is different from a stored zero.
        QCOMPARE(f->store->integerValue(QStringLiteral("queryCount")), std::nullopt);
        QVERIFY(vm->failure()->isShown());
        QCOMPARE(vm->failure()->message(),
                 QStringLiteral("The connection to the service failed. Check your internet connection and try again."));
        QVERIFY(!vm->failure()->concernsSettings());

        // A new check clears the message; its success records as usual.
        f->server.enqueue(
            StandInAnswer::json(CheckFlowFixture::checkAnswer(CheckFlowFixture::checkJson("Some text."))));
        // No log line is expected this time; the queue was used up by the failed check, so this
        // answer goes to the new one.
        QVERIFY(runCheck(QStringLiteral("Some text")));
        QVERIFY(!vm->failure()->isShown());
    }

    // A refused key or a rate limit would fail the plain attempt the same way: the first failure
    // is reported at once, with the error's own text.
    void failureAPlainRequestCannotMendIsReportedAtOnce_data()
    {
        QTest::addColumn<StandInAnswer>("answer");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("concernsSettings");
        // A refused key is something the user can change in the settings, so the failure says that
        // it concerns them. A rate limit passes by itself and does not.
        QTest::newRow("refused key") << StandInAnswer::status(401) << "The OpenAI API key is missing or invalid."
                                     << true;
        QTest::newRow("forbidden") << StandInAnswer::status(403) << "The OpenAI API key is missing or invalid." << true;
        // The number in the Retry-After header has to appear in the message the user reads.
        QTest::newRow("rate limit") << StandInAnswer::status(429).withHeader("Retry-After", "20")
                                    << "Rate limited by OpenAI. Retry after 20 seconds." << false;
    }
    void failureAPlainRequestCannotMendIsReportedAtOnce()
    {
        QFETCH(StandInAnswer, answer);
        QFETCH(QString, message);
        QFETCH(bool, concernsSettings);
        f->server.enqueue(answer);
        // Stays in the queue if the check stops after the first failure. If a second request were
        // sent it would succeed, and the check would wrongly count as done.
        f->server.enqueue(StandInAnswer::json(ResponsesBody::withText("A plain answer that must not be asked for")));
        // The log line is compared in full: it is the shown message with "Error: " in front.
        QTest::ignoreMessage(QtInfoMsg, qPrintable(QStringLiteral("Error: ") + message));
        QVERIFY(!runCheck(QStringLiteral("Some text")));
        QCOMPARE(f->server.requests().size(), 1);
        QCOMPARE(vm->failure()->message(), message);
        QCOMPARE(vm->failure()->concernsSettings(), concernsSettings);
        QVERIFY(f->history->dataset().isEmpty());

        vm->failure()->dismiss();
        QVERIFY(!vm->failure()->isShown());
    }

    // A plain answer with nothing in it (a refusal, an answer cut short) is no entry.
    void emptyPlainAnswerIsAFailure_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("empty") << ResponsesBody::withText(QString());
        QTest::newRow("blank") << ResponsesBody::withText(QStringLiteral(" \n\t "));
        // A refusal carries no answer text, so it must be treated like an empty answer and its
        // words must not be stored as a correction.
        QTest::newRow("refusal") << ResponsesBody().refusal(QStringLiteral("I can't help with that.")).toBytes();
    }
    void emptyPlainAnswerIsAFailure()
    {
        QFETCH(QByteArray, body);
        // Fails the structured attempt, so that the body under test is the answer to the plain
        // one.
        f->server.enqueue(StandInAnswer::status(500));
        f->server.enqueue(StandInAnswer::json(body));
        QTest::ignoreMessage(QtInfoMsg, "Error: The answer was empty.");
        QVERIFY(!runCheck(QStringLiteral("Some text")));
        QCOMPARE(f->server.requests().size(), 2);
        QVERIFY(f->storedHistory().isEmpty());
        QCOMPARE(f->store->integerValue(QStringLiteral("queryCount")), std::nullopt);
        // The user reads a fuller sentence than the log, which just says that the answer was
        // empty.
        QCOMPARE(vm->failure()->message(),
                 QStringLiteral("The answer came back empty, so nothing was saved. Please try again."));
    }

    // Cancel stops the request through the service: the text stays, nothing is recorded or
    // asked again, no message is shown, and the next check runs normally.
    void cancelStopsTheCheck()
    {
        // The server takes the request and does not answer, so the check keeps running until it is
        // cancelled.
        f->server.enqueue(StandInAnswer::silent());
        vm->setText(QStringLiteral("Stalled"));
        QSignalSpy finished(vm.get(), &MainViewModel::checkFinished);
        vm->check();
        // Cancelling has to hit a request that is already on its way; without this wait it might
        // come before anything was sent.
        QVERIFY(f->server.waitForRequests(1));
        QTest::ignoreMessage(QtInfoMsg, "Error: The request was cancelled.");
        vm->cancel();
        // The end of the check shows as soon as cancel() returns, with no event loop in between:
        // the running state is cleared and checkFinished(false) has been sent.
        QVERIFY(!vm->isRunning());
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.first().first().toBool(), false);
        QTest::qWait(200); // the aborted reply's outcome arrives and must change nothing
        QCOMPARE(f->server.requests().size(), 1);
        QCOMPARE(finished.size(), 1);
        QVERIFY(!vm->failure()->isShown());
        QCOMPARE(vm->text(), QStringLiteral("Stalled"));
        QVERIFY(f->storedHistory().isEmpty());

        f->server.enqueue(StandInAnswer::json(CheckFlowFixture::checkAnswer(CheckFlowFixture::checkJson("Stalled."))));
        // The same view model and service are used again, so this fails if the cancelled request
        // left either of them stuck.
        QVERIFY(runCheck(QStringLiteral("Stalled")));
        QCOMPARE(f->history->dataset().size(), 1);
    }

    void newestEntryComesFirstAndCounterGrows()
    {
        f->server.enqueue(StandInAnswer::json(CheckFlowFixture::checkAnswer(
            {{"language", "en"}, {"corrected", "one"}, {"issues", nlohmann::json::array()}})));
        QVERIFY(runCheck(QStringLiteral("one")));
        // The second check gets its answer from the plain request. Four requests are made in total
        // but the counter ends at 3, since it counts recorded checks.
        f->server.enqueue(StandInAnswer::status(400));
        f->server.enqueue(StandInAnswer::json(ResponsesBody::withText("two")));
        QVERIFY(runCheck(QStringLiteral("two")));
        f->server.enqueue(StandInAnswer::json(CheckFlowFixture::checkAnswer(
            {{"language", "en"}, {"corrected", "three"}, {"issues", nlohmann::json::array()}})));
        QVERIFY(runCheck(QStringLiteral("three")));

        QStringList order;
        // Read back from the file, so the order checked here is the stored one and not just the
        // order in memory.
        for (const auto &entry : f->storedHistory())
            order << entry.orjinal;
        QCOMPARE(order, (QStringList{"three", "two", "one"}));
        QCOMPARE(f->store->integerValue(QStringLiteral("queryCount")), std::optional<std::int64_t>(3));
        QCOMPARE(vm->selectedResult()->orjinal, QStringLiteral("three"));
    }

    void tappingARecentEntrySelectsIt()
    {
        f->server.enqueue(StandInAnswer::json(CheckFlowFixture::checkAnswer(
            {{"language", "en"}, {"corrected", "old"}, {"issues", nlohmann::json::array()}})));
        QVERIFY(runCheck(QStringLiteral("old")));
        f->server.enqueue(StandInAnswer::json(CheckFlowFixture::checkAnswer(
            {{"language", "en"}, {"corrected", "new"}, {"issues", nlohmann::json::array()}})));
        QVERIFY(runCheck(QStringLiteral("new")));

        // Position 0 is the newest entry, so 1 is "old", although the check just finished had
        // selected "new".
        vm->openHistoryEntry(1);
        QVERIFY(vm->showResultByHistory());
        QCOMPARE(vm->selectedResult()->orjinal, QStringLiteral("old"));
        // Takes the screen down first, so that the flag tested below could be raised only by the
        // call with the position out of range.
        vm->setShowResultByHistory(false);
        vm->openHistoryEntry(2); // out of range: nothing
        QVERIFY(!vm->showResultByHistory());
    }

    // One result screen, whoever opens it: each opener reports only what it brought up, and takes
    // down only that.
    void oneResultScreenForEveryOpener()
    {
        // Leaves "new" at position 0 and "old" at 1, with the result of the second check on
        // screen.
        for (const char *text : {"old", "new"}) {
            f->server.enqueue(StandInAnswer::json(CheckFlowFixture::checkAnswer(
                {{"language", "en"}, {"corrected", text}, {"issues", nlohmann::json::array()}})));
            QVERIFY(runCheck(QString::fromLatin1(text)));
        }
        Presentation &result = *vm->resultPresentation();
        const auto idAt = [&](int position) { return f->history->dataset().at(position).idText(); };
        QVERIFY(vm->showResult());
        QVERIFY(result.isPresented());
        // The payload is the id of the entry shown, which lets the test tell which entry is up
        // whoever opened it.
        QCOMPARE(result.payload().toString(), idAt(0));

        vm->openHistoryEntry(1); // a recent row takes the screen over
        QVERIFY(!vm->showResult());
        QVERIFY(vm->showResultByHistory());
        QCOMPARE(result.payload().toString(), idAt(1));
        // The recent row owns the screen now. If this call closed it regardless, a late reset by
        // the check's window would take away what the user has just opened.
        vm->setShowResult(false); // not the check's any more: it stays
        QVERIFY(result.isPresented());

        HistoryViewModel historyScreen;
        historyScreen.setHistoryManager(f->history.get());
        // Both view models now share one Presentation, so opening an entry here makes the other
        // one's flag fall without either knowing of the other.
        historyScreen.setResultPresentation(&result);
        historyScreen.open(0);
        QVERIFY(historyScreen.showResult());
        QVERIFY(!vm->showResultByHistory());
        QCOMPARE(result.payload().toString(), idAt(0));

        // Closed from the screen's own side: whichever opener had it must see its flag go down.
        result.dismiss(); // the user takes it down
        QVERIFY(!historyScreen.showResult());
        QVERIFY(!vm->showResult() && !vm->showResultByHistory());
        // Raising the flag directly also presents the screen, and the same opener may take it down
        // again.
        vm->setShowResultByHistory(true);
        QVERIFY(result.isPresented());
        vm->setShowResultByHistory(false);
        QVERIFY(!result.isPresented());
    }
};

// The tests need an event loop for signals and network replies, but no display.
QTEST_GUILESS_MAIN(MainViewModelTest)
#include "tst_MainViewModel.moc"
