#include "CheckFlowFixture.h"
#include "checking/MainViewModel.h"

#include "checking/ResultToolsViewModel.h"
#include "checking/ResultViewModel.h"
#include "speech/TextToSpeechHelper.h"
#include "platform/Clipboard.h"
#include "platform/NotificationCenter.h"

#include "FakeLanguageIdentifier.h"
#include "FakeSpeechSynthesizer.h"
#include "RecordingAnalyticsSink.h"

#include <QSignalSpy>
#include <QTest>

namespace {

class NullClipboard final : public Clipboard {
public:
    QString text() const override { return {}; }
    void setText(const QString &) override {}
};

ResultHistoryStepModel step(const QString &text, const QString &process, std::optional<QList<SpellIssue>> issues = {},
                            std::optional<QString> subProcess = {})
{
    ResultHistoryStepModel s;
    s.text = text;
    s.process = process;
    s.subProcess = subProcess;
    s.issues = issues;
    return s;
}

SpellIssue spellIssue(const QString &original, const QString &replacement, int occurrence)
{
    return SpellIssue{original, replacement, occurrence, SpellIssue::Kind::spelling, QStringLiteral("Why.")};
}

// An entry as a check records it.
ResultHistoryModel checkedEntry(const QString &sent, const QString &corrected, std::optional<QList<SpellIssue>> issues)
{
    ResultHistoryModel entry;
    entry.id = QUuid::createUuid();
    entry.orjinal = sent;
    entry.corrected = corrected;
    entry.steps = {step(sent, QStringLiteral("Orjinal")), step(corrected, QStringLiteral("Spell Check"), issues)};
    entry.createdOn = 1'700'000'000;
    return entry;
}


} // namespace

class ResultViewModelTest : public QObject {
    Q_OBJECT

    std::unique_ptr<CheckFlowFixture> f;

    // Stores the entry as the check flow does and opens it as the result screen does.
    std::unique_ptr<ResultViewModel> open(const ResultHistoryModel &entry)
    {
        f->history->add(entry);
        return std::make_unique<ResultViewModel>(entry, f->service, *f->history);
    }

    static bool waitForTool(ResultViewModel &vm)
    {
        QSignalSpy finished(&vm, &ResultViewModel::toolFinished);
        return finished.wait(10000);
    }

    ResultToolResponseModel request(OpenAiAssistants tool, const QString &text, const QString &process,
                                    const QString &subProcess = {}, const QString &key = {})
    {
        ResultToolResponseModel m{tool, {{QStringLiteral("text"), text}}, process, subProcess, process};
        if (!key.isEmpty())
            m.content.insert(key, subProcess);
        return m;
    }

private slots:
    void init() { f = std::make_unique<CheckFlowFixture>(); }
    void cleanup() { f.reset(); }

    // A fresh check result opens on its last step with the review of its issues; finishing the
    // review stores the entered text with exactly the accepted changes.
    void freshResultReviewsAndStoresTheOutcome()
    {
        const QString sent = QStringLiteral("I has two apple and teh cat");
        const QList<SpellIssue> issues{spellIssue("has", "have", 1), spellIssue("apple", "apples", 1),
                                       spellIssue("teh", "the", 1)};
        auto vm = open(checkedEntry(sent, QStringLiteral("I have two apples and the cat"), issues));

        QCOMPARE(vm->stepIndex(), 1);
        QVERIFY(vm->isLastStep());
        QCOMPARE(vm->selectedSegment(), 1);
        QCOMPARE(vm->text(), QStringLiteral("I have two apples and the cat"));
        QCOMPARE(vm->currentStepTitle(), QStringLiteral("Spell Check"));
        SpellReviewSession *session = vm->lastReviewSession();
        QVERIFY(session);
        QCOMPARE(session->originalText(), sent);
        QCOMPARE(session->issues(), issues);

        session->acceptFocused();
        session->rejectFocused();
        session->acceptFocused();
        QCOMPARE(session->pendingCount(), 0);
        vm->applyFinishedReview();

        QVERIFY(!vm->lastReviewSession());
        const QString reviewed = QStringLiteral("I have two apple and the cat");
        QCOMPARE(vm->text(), reviewed);
        const auto stored = f->storedHistory().first();
        QCOMPARE(stored.steps[1].text, reviewed);
        QCOMPARE(*stored.steps[1].issues, (QList<SpellIssue>{issues[0], issues[2]}));
        QCOMPARE(stored.steps[0].text, sent);

        // Reopened, the step's remaining issues (the accepted ones) are reviewed again from the entered text.
        ResultViewModel reopened(stored, f->service, *f->history);
        QVERIFY(reopened.lastReviewSession());
        QCOMPARE(reopened.lastReviewSession()->issues().size(), 2);
    }

    // Only a review of the offline check can teach it a word: the word's every pending appearance
    // is kept as written and the other issues stay to decide.
    void onlyAnOfflineReviewTeachesTheDictionary_data()
    {
        QTest::addColumn<bool>("offline");
        QTest::newRow("offline check") << true;
        QTest::newRow("model check") << false;
    }
    void onlyAnOfflineReviewTeachesTheDictionary()
    {
        QFETCH(bool, offline);
        const QString sent = QStringLiteral("zorb and teh zorb");
        ResultHistoryModel entry = checkedEntry(sent, QStringLiteral("zorn and the zorn"),
                                                QList<SpellIssue>{spellIssue("zorb", "zorn", 1), spellIssue("teh", "the", 1),
                                                                  spellIssue("zorb", "zorn", 2)});
        if (offline)
            entry.steps[1].subProcess = QString::fromLatin1(MainViewModel::offlineSubProcess);
        auto vm = open(entry);
        QStringList taught;
        vm->setDictionaryAdder([&](const QString &text, const QString &word) { taught << text << word; });
        QCOMPARE(vm->offersAddToDictionary(), offline);

        vm->addFocusedToDictionary();
        SpellReviewSession *session = vm->lastReviewSession();
        if (!offline) {
            QVERIFY(taught.isEmpty());
            QCOMPARE(session->pendingCount(), 3);
            return;
        }
        QCOMPARE(taught, (QStringList{sent, QStringLiteral("zorb")}));
        QCOMPARE(session->pendingCount(), 1);
        QCOMPARE(session->focusedIssue()->original, QStringLiteral("teh"));
        QCOMPARE(session->workingText(), sent);
    }

    void resultWithoutIssuesShowsNoReview_data()
    {
        QTest::addColumn<bool>("emptyList");
        QTest::newRow("empty list") << true;
        QTest::newRow("absent") << false;
    }
    void resultWithoutIssuesShowsNoReview()
    {
        QFETCH(bool, emptyList);
        auto vm = open(checkedEntry("a b", "A b.", emptyList ? std::optional<QList<SpellIssue>>(QList<SpellIssue>{})
                                                             : std::nullopt));
        QVERIFY(!vm->lastReviewSession());
        QCOMPARE(vm->text(), QStringLiteral("A b."));
    }

    void segmentsAndStepsFollowTheirRules()
    {
        auto entry = checkedEntry("teh text", "the text", QList<SpellIssue>{});
        entry.steps.append(step("The text.", "Rewrite", QList<SpellIssue>{}, QString()));
        entry.steps.append(step("Der Text.", "Translate", std::nullopt, QStringLiteral("German (Germany)")));
        auto vm = open(entry);

        QCOMPARE(vm->stepIndex(), 3);
        QCOMPARE(vm->currentStepTitle(), QStringLiteral("Translate - German (Germany)"));
        vm->setSelectedSegment(0);
        QCOMPARE(vm->text(), QStringLiteral("teh text"));
        vm->setText(QStringLiteral("edited before")); // not kept anywhere
        vm->setSelectedSegment(1);
        QCOMPARE(vm->text(), QStringLiteral("Der Text."));
        QCOMPARE(vm->result().orjinal, QStringLiteral("teh text"));

        vm->nextStep(); // wraps to the first
        QCOMPARE(vm->stepIndex(), 0);
        QCOMPARE(vm->text(), QStringLiteral("teh text"));
        vm->previousStep(); // wraps to the last
        QCOMPARE(vm->stepIndex(), 3);
        vm->previousStep();
        QCOMPARE(vm->currentStepTitle(), QStringLiteral("Rewrite")); // empty sub-process: no " - "
        QVERIFY(!vm->isLastStep());

        vm->setText(QStringLiteral("The edited text."));
        QCOMPARE(vm->result().steps[2].text, QStringLiteral("The edited text."));
        QCOMPARE(f->storedHistory().first().steps[2].text, QStringLiteral("The text.")); // memory only, until the next update
    }

    // Every tool sends its own instructions in its own shape, and its answer lands as a step or a popup.
    void everyToolRecordsItsAnswer_data()
    {
        QTest::addColumn<int>("tool");
        QTest::addColumn<QString>("process");
        QTest::addColumn<QString>("subProcess");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("structured");
        QTest::addColumn<bool>("popup");
        QTest::newRow("translate") << int(OpenAiAssistants::translator) << "Translate" << "German (Germany)" << "language" << false << false;
        QTest::newRow("summarize") << int(OpenAiAssistants::summarize) << "Summarize" << "" << "" << true << false;
        QTest::newRow("expand") << int(OpenAiAssistants::expand) << "Expand" << "" << "" << true << false;
        QTest::newRow("style") << int(OpenAiAssistants::changeStyle) << "Change Style" << "Poetic" << "style" << true << false;
        QTest::newRow("tone") << int(OpenAiAssistants::changeTone) << "Change Tone" << "Friendly" << "tone" << true << false;
        QTest::newRow("rewrite") << int(OpenAiAssistants::rewrite) << "Rewrite" << "" << "" << true << false;
        QTest::newRow("readability") << int(OpenAiAssistants::readabilityAnalysis) << "Readability Analysis" << "" << "" << false << true;
        QTest::newRow("sentiment") << int(OpenAiAssistants::sentimentAnalysis) << "Sentiment Analysis" << "" << "" << false << true;
    }
    void everyToolRecordsItsAnswer()
    {
        QFETCH(int, tool);
        QFETCH(QString, process);
        QFETCH(QString, subProcess);
        QFETCH(QString, key);
        QFETCH(bool, structured);
        QFETCH(bool, popup);
        const OpenAiAssistants assistant(static_cast<OpenAiAssistants::Case>(tool));
        auto vm = open(checkedEntry("Hello wrld", "Hello world", QList<SpellIssue>{}));

        if (structured)
            f->server.enqueue(StandInAnswer::json(CheckFlowFixture::checkAnswer(CheckFlowFixture::checkJson("\"A new \"quoted\" text\""))));
        else
            f->server.enqueue(StandInAnswer::json(ResponsesBody::withText("\"Answer\" text\"")));
        vm->runTool(request(assistant, vm->text(), process, subProcess, key));
        QVERIFY(vm->isRunning());
        QVERIFY(waitForTool(*vm));
        QVERIFY(!vm->isRunning());

        const auto sent = f->server.requests().at(0).json();
        QCOMPARE(sent["input"][0]["content"][0]["text"].get<std::string>(), std::string("Hello world"));
        AssistantContent parameters;
        if (!key.isEmpty())
            parameters.insert(key, subProcess);
        QCOMPARE(QString::fromStdString(sent["instructions"].get<std::string>()), assistant.instructions(parameters));
        QCOMPARE(sent.contains("text"), structured);

        const auto stored = f->storedHistory().first();
        if (popup) {
            QVERIFY(vm->showPopup());
            QCOMPARE(vm->popupTitle(), process);
            QCOMPARE(vm->popupMessage(), QStringLiteral("Answer\" text"));
            QCOMPARE(vm->result().steps.size(), 2);
            QCOMPARE(stored.steps.size(), 2);
            return;
        }
        QVERIFY(!vm->showPopup());
        QCOMPARE(vm->stepIndex(), 2);
        const auto &added = stored.steps.at(2);
        QCOMPARE(added.process, process);
        QCOMPARE(added.subProcess, std::optional<QString>(subProcess));
        QCOMPARE(added.text, structured ? QStringLiteral("A new \"quoted\" text") : QStringLiteral("Answer\" text"));
        QCOMPARE(vm->text(), added.text);
        QCOMPARE(added.issues.has_value(), structured);
        QVERIFY(!vm->lastReviewSession() || vm->lastReviewSession()->pendingCount() == 0);
    }

    // A structured answer with locatable issues opens a new review on the text that was sent.
    void structuredAnswerWithIssuesOpensAReview()
    {
        auto vm = open(checkedEntry("one", "We was here.", QList<SpellIssue>{}));
        f->server.enqueue(StandInAnswer::json(CheckFlowFixture::checkAnswer(
            CheckFlowFixture::checkJson("We were here!", {CheckFlowFixture::issue("was", "were", 1),
                                                           CheckFlowFixture::issue("gone", "went", 1)}))));
        vm->runTool(request(OpenAiAssistants::rewrite, vm->text(), "Rewrite"));
        QVERIFY(waitForTool(*vm));
        QVERIFY(vm->lastReviewSession());
        QCOMPARE(vm->lastReviewSession()->originalText(), QStringLiteral("We was here."));
        QCOMPARE(vm->lastReviewSession()->pendingCount(), 1);
        QCOMPARE(f->storedHistory().first().steps[2].issues->size(), 1);
    }

    void failuresFallBackThenOnlyLog()
    {
        auto vm = open(checkedEntry("x", "Some text.", QList<SpellIssue>{}));
        f->server.enqueue(StandInAnswer::status(500));
        f->server.enqueue(StandInAnswer::json(ResponsesBody::withText("Plain rewrite")));
        vm->runTool(request(OpenAiAssistants::rewrite, vm->text(), "Rewrite"));
        QVERIFY(waitForTool(*vm));
        QCOMPARE(f->server.requests().size(), 2);
        QVERIFY(!f->server.requests().at(1).json().contains("text"));
        QCOMPARE(f->storedHistory().first().steps.size(), 3);
        QVERIFY(!f->storedHistory().first().steps[2].issues); // the plain answer carries none

        f->server.enqueue(StandInAnswer::status(429).withHeader("Retry-After", "30"));
        QTest::ignoreMessage(QtInfoMsg, "Error: Rate limited by OpenAI. Retry after 30 seconds.");
        vm->runTool(request(OpenAiAssistants::translator, vm->text(), "Translate", "Greek", "language"));
        QVERIFY(waitForTool(*vm));
        QVERIFY(!vm->isRunning());
        QCOMPARE(f->storedHistory().first().steps.size(), 3);
        QVERIFY(!vm->showPopup());
    }

    // A failed tool says why; "Try Again" sends the same request once more.
    void toolFailureIsShownAndRetrySendsTheRequestAgain()
    {
        auto vm = open(checkedEntry("x", "Some text.", QList<SpellIssue>{}));
        f->server.enqueue(StandInAnswer::status(429).withHeader("Retry-After", "20"));
        QTest::ignoreMessage(QtInfoMsg, "Error: Rate limited by OpenAI. Retry after 20 seconds.");
        vm->runTool(request(OpenAiAssistants::rewrite, vm->text(), "Rewrite"));
        QVERIFY(waitForTool(*vm));
        QCOMPARE(f->server.requests().size(), 1); // no plain attempt after a rate limit
        QVERIFY(vm->failure()->isShown());
        QCOMPARE(vm->failure()->message(), QStringLiteral("Rate limited by OpenAI. Retry after 20 seconds."));
        QCOMPARE(vm->stepCount(), 2);

        f->server.enqueue(StandInAnswer::json(CheckFlowFixture::checkAnswer(CheckFlowFixture::checkJson("Rewritten."))));
        vm->retry();
        QVERIFY(!vm->failure()->isShown());
        QVERIFY(waitForTool(*vm));
        QCOMPARE(f->server.requests().at(1).body, f->server.requests().at(0).body);
        QCOMPARE(vm->stepCount(), 3);
        QCOMPARE(f->storedHistory().first().steps.last().text, QStringLiteral("Rewritten."));
    }

    // An empty plain answer adds no step and no popup.
    void emptyToolAnswerAddsNothing_data()
    {
        QTest::addColumn<int>("tool");
        QTest::newRow("translation") << int(OpenAiAssistants::translator);
        QTest::newRow("analysis") << int(OpenAiAssistants::readabilityAnalysis);
    }
    void emptyToolAnswerAddsNothing()
    {
        QFETCH(int, tool);
        auto vm = open(checkedEntry("x", "Some text.", QList<SpellIssue>{}));
        f->server.enqueue(StandInAnswer::json(ResponsesBody::withText(QStringLiteral("   "))));
        QTest::ignoreMessage(QtInfoMsg, "Error: The answer was empty.");
        vm->runTool(request(OpenAiAssistants(OpenAiAssistants::Case(tool)), vm->text(), "Tool", "Greek", "language"));
        QVERIFY(waitForTool(*vm));
        QCOMPARE(vm->stepCount(), 2);
        QVERIFY(!vm->showPopup());
        QVERIFY(vm->failure()->isShown());
        QCOMPARE(f->storedHistory().first().steps.size(), 2);
    }

    // Cancel stops the tool through the service; its late outcome changes nothing, also once
    // the screen has closed.
    void cancelledToolLeavesTheEntryAlone()
    {
        auto vm = open(checkedEntry("x", "Some text.", QList<SpellIssue>{}));
        f->server.enqueue(StandInAnswer::silent());
        vm->runTool(request(OpenAiAssistants::summarize, vm->text(), "Summarize"));
        QVERIFY(f->server.waitForRequests(1));
        QSignalSpy finished(vm.get(), &ResultViewModel::toolFinished);
        QTest::ignoreMessage(QtInfoMsg, "Error: The request was cancelled.");
        vm->cancel();
        QVERIFY(!vm->isRunning());
        QCOMPARE(finished.size(), 1);
        vm.reset();
        QTest::qWait(200);
        QCOMPARE(f->server.requests().size(), 1);
        QCOMPARE(f->storedHistory().first().steps.size(), 2);
    }

    void runningAToolDropsTheOpenReview()
    {
        auto vm = open(checkedEntry("teh cat", "the cat", QList<SpellIssue>{spellIssue("teh", "the", 1)}));
        QVERIFY(vm->lastReviewSession());
        f->server.enqueue(StandInAnswer::json(ResponsesBody::withText("Analysis.")));
        vm->runTool(request(OpenAiAssistants::sentimentAnalysis, vm->text(), "Sentiment Analysis"));
        QVERIFY(!vm->lastReviewSession());
        QVERIFY(waitForTool(*vm));
        const auto stored = f->storedHistory().first();
        QCOMPARE(stored.steps[1].issues->size(), 1); // the dropped review left its step untouched
    }

    // The screen closes while its tool runs: the answer is still stored as its step.
    void answerAfterTheScreenClosedIsStillRecorded()
    {
        auto vm = open(checkedEntry("x", "Text to summarise.", QList<SpellIssue>{}));
        vm->setText(QStringLiteral("Edited before closing."));
        f->server.enqueue(StandInAnswer::json(CheckFlowFixture::checkAnswer(CheckFlowFixture::checkJson("\"Short.\""))).after(std::chrono::milliseconds(100)));
        vm->runTool(request(OpenAiAssistants::summarize, vm->text(), "Summarize"));
        QVERIFY(f->server.waitForRequests(1));
        vm.reset();

        QTRY_COMPARE_WITH_TIMEOUT(f->storedHistory().first().steps.size(), 3, 5000);
        const auto stored = f->storedHistory().first();
        QCOMPARE(stored.steps[1].text, QStringLiteral("Edited before closing."));
        QCOMPARE(stored.steps[2].text, QStringLiteral("Short."));
        QCOMPARE(stored.steps[2].process, QStringLiteral("Summarize"));
    }

    // The panel's requests reach the result through returnResult, as the screen wires them.
    void toolsPanelRequestsRunOnTheResult()
    {
        auto vm = open(checkedEntry("x", "Panel text", QList<SpellIssue>{}));
        NullClipboard clipboard;
        RecordingAnalyticsSink analytics;
        auto synthesizer = std::make_shared<FakeSpeechSynthesizer>();
        TextToSpeechHelper speech(synthesizer, std::make_shared<FakeLanguageIdentifier>());
        ResultToolsViewModel tools(vm->isRunning(), clipboard, analytics, speech, NotificationCenter::defaultCenter());
        tools.setText(vm->text());
        tools.setReturnResult([&](const ResultToolResponseModel &m) { vm->runTool(m); });

        f->server.enqueue(StandInAnswer::json(ResponsesBody::withText("Panel text in Greek")));
        tools.requestTranslation(QStringLiteral("Greek"));
        QVERIFY(waitForTool(*vm));
        QCOMPARE(vm->result().steps.last().subProcess, std::optional<QString>(QStringLiteral("Greek")));
    }

    void stripQuotesRemovesOneStraightQuoteEachSide_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("enclosed") << "\"Hello\"" << "Hello";
        QTest::newRow("one quote") << "\"" << "";
        QTest::newRow("two quotes") << "\"\"" << "";
        QTest::newRow("ends with a quoted word") << "Say \"hi\"" << "Say \"hi";
        QTest::newRow("only starts") << "\"Hello" << "Hello";
        QTest::newRow("typographic") << "\u201CHello\u201D" << "\u201CHello\u201D";
        QTest::newRow("blank first") << " \"Hello\"" << " \"Hello";
        QTest::newRow("blank last") << "\"Hello\" " << "Hello\" ";
        QTest::newRow("empty") << "" << "";
    }
    void stripQuotesRemovesOneStraightQuoteEachSide()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(ResultViewModel::stripQuotes(input), expected);
    }
};

QTEST_GUILESS_MAIN(ResultViewModelTest)
#include "tst_ResultViewModel.moc"
