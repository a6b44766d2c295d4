/*
 * Tests the result screen's view model together with a real history file and a local test server
 * that plays the model's answers. An entry is stored, opened in the view model and then changed by
 * a spelling review, by typing or by a tool, and the outcome is read back from the file and not
 * just from memory. Some tests also change the file from outside, through a helper process or
 * plain SQL, while the entry is open. Answers have to be queued on the server before the tool is
 * run, and the view model has to go before the fixture whose service and history it uses.
 */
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

#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <sqlite3.h>

namespace {

// Reads as empty and drops what is written, so the tools panel can be built here without a desktop
// clipboard.
class NullClipboard final : public Clipboard {
public:
    QString text() const override { return {}; }
    void setText(const QString &) override {}
};

// Builds one history step. Issues left out are absent, which is different from an empty list:
// absent is what a plain answer records, empty what a check without findings records.
ResultHistoryStepModel step(const QString &text, const QString &process, std::optional<QList<SpellIssue>> issues = {},
                            std::optional<QString> subProcess = {})
{
    ResultHistoryStepModel s;
    s.text = text;
    s.process = process;
    s.subProcess = std::move(subProcess);
    s.issues = std::move(issues);
    return s;
}

// The occurrence counts from 1 and tells apart equal words in the text: in "zorb and teh zorb" the
// second "zorb" has occurrence 2.
SpellIssue spellIssue(const QString &original, const QString &replacement, int occurrence)
{
    return SpellIssue{original, replacement, occurrence, SpellIssue::Kind::spelling, QStringLiteral("Why.")};
}

// An entry as a check records it.
ResultHistoryModel checkedEntry(const QString &sent, const QString &corrected, std::optional<QList<SpellIssue>> issues)
{
    ResultHistoryModel entry;
    // A random id of its own; the helper process later finds the entry by it.
    entry.id = QUuid::createUuid();
    entry.orjinal = sent;
    entry.corrected = corrected;
    // Step 0 is the entered text without issues, step 1 the corrected text with them. The issues
    // refer to words of the entered text, not of the corrected one.
    entry.steps
        = {step(sent, QStringLiteral("Orjinal")), step(corrected, QStringLiteral("Spell Check"), std::move(issues))};
    // A constant, so the entry does not depend on the clock.
    entry.createdOn = 1'700'000'000;
    return entry;
}

// Reduces steps to their texts, so that one comparison covers number, order and content.
QStringList textsOf(const QList<ResultHistoryStepModel> &steps)
{
    QStringList texts;
    for (const ResultHistoryStepModel &s : steps)
        texts.append(s.text);
    return texts;
}

// Runs SQL on the history file as another program (or a damaged disk) would; returns the first
// column of the last row the statements returned.
QByteArray runSql(const QString &path, const char *sql)
{
    sqlite3 *db = nullptr;
    QByteArray last;
    if (sqlite3_open(QFile::encodeName(path).constData(), &db) != SQLITE_OK)
        qFatal("cannot open %s", qPrintable(path));
    // SQLite calls this once for a row and gets the target through the void pointer, as a C
    // callback cannot carry captures. Later rows overwrite earlier ones, which leaves the last; an
    // SQL NULL becomes an empty array.
    const auto keep = [](void *out, int, char **values, char **) {
        *static_cast<QByteArray *>(out) = values[0] ? QByteArray(values[0]) : QByteArray();
        // Any other value would make SQLite abort the statement.
        return 0;
    };
    // Runs all statements of the string one after the other on this connection, so a temporary
    // table made by the first is there for the rest.
    if (sqlite3_exec(db, sql, keep, &last, nullptr) != SQLITE_OK)
        qFatal("%s", sqlite3_errmsg(db));
    sqlite3_close(db);
    return last;
}

// Damages every stored entry's bytes and leaves what the history rows show of it intact, as a
// damaged disk would (a rewrite through SQL would drop that too). Returns the damaged bytes.
QByteArray damageEntries(const QString &path)
{
    // Saves the companion column, cuts the blob to its first 30 bytes, puts the companion back and
    // returns the blob. The order matters, because changing the blob makes the stored companion
    // go. The blob is read as hex since the callback receives C strings, which would end at a zero
    // byte. The temporary table vanishes with the connection.
    return runSql(path,
                  "CREATE TEMP TABLE kept AS SELECT id, companion FROM list_element;"
                  "UPDATE list_element SET blob = substr(blob, 1, 30);"
                  "UPDATE list_element SET companion = (SELECT companion FROM kept WHERE kept.id = list_element.id);"
                  "SELECT hex(blob) FROM list_element;");
}

} // namespace

class ResultViewModelTest : public QObject {
    Q_OBJECT

    std::unique_ptr<CheckFlowFixture> f;

    // Stores the entry as the check flow does and opens it as the result screen does.
    std::unique_ptr<ResultViewModel> open(const ResultHistoryModel &entry)
    {
        // Stored first, because the view model writes its changes onto the entry in the history
        // and needs to find it there.
        f->history->add(entry);
        // The view model works on the fixture's service and history. Tests hold it in a local
        // variable, so it is gone before cleanup() drops the fixture.
        return std::make_unique<ResultViewModel>(entry, f->service, *f->history);
    }

    // The same file that the fixture's history uses, for access from outside of it.
    QString historyPath() const { return f->dir.filePath("prefs.sqlite"); }

    // The command-line tool adds a step to the entry, in a process of its own.
    void addStepElsewhere(const QUuid &id, const QString &text)
    {
        QProcess writer;
        // The helper gets the command, the file, the id without braces and the text of the new
        // step.
        writer.start(HISTORY_WRITER_HELPER, {"step", historyPath(), id.toString(QUuid::WithoutBraces), text});
        // Blocks until the step is written, so the caller can rely on it. A failed check here
        // leaves just this helper: the test is marked as failed but goes on.
        QVERIFY(writer.waitForFinished(30000));
        QCOMPARE(writer.exitCode(), 0);
    }

    static bool waitForTool(ResultViewModel &vm)
    {
        // The spy sees nothing that was emitted earlier. That suffices after runTool(), whose
        // answer arrives through the event loop that wait() runs; a cancelled tool finishes inside
        // the call and needs a spy of its own.
        QSignalSpy finished(&vm, &ResultViewModel::toolFinished);
        return finished.wait(10000);
    }

    // Builds a request as the tools panel does: the text under "text", the process also used as
    // popup title and, if a key is given, the sub-process as the value of that option.
    ResultToolResponseModel request(OpenAiAssistants tool, const QString &text, const QString &process,
                                    const QString &subProcess = {}, const QString &key = {})
    {
        ResultToolResponseModel m{tool, {{QStringLiteral("text"), text}}, process, subProcess, process};
        if (!key.isEmpty())
            m.content.insert(key, subProcess);
        return m;
    }

private slots:
    // QtTest calls this pair around each test function and each of its data rows, so every run
    // starts with a fresh history and server.
    void init() { f = std::make_unique<CheckFlowFixture>(); }
    void cleanup() { f.reset(); }

    // A fresh check result opens on its last step with the review of its issues; finishing the
    // review stores the entered text with exactly the accepted changes.
    void freshResultReviewsAndStoresTheOutcome()
    {
        // Three mistakes, of which the second one will be kept. Entered and corrected text differ
        // in all three places, so the expected mixture can come from neither of them alone.
        const QString sent = QStringLiteral("I has two apple and teh cat");
        const QList<SpellIssue> issues{spellIssue("has", "have", 1), spellIssue("apple", "apples", 1),
                                       spellIssue("teh", "the", 1)};
        auto vm = open(checkedEntry(sent, QStringLiteral("I have two apples and the cat"), issues));

        // An entry opens on its last step with the "After" side selected, which is why the text is
        // the corrected one.
        QCOMPARE(vm->stepIndex(), 1);
        QVERIFY(vm->isLastStep());
        QCOMPARE(vm->selectedSegment(), 1);
        QCOMPARE(vm->text(), QStringLiteral("I have two apples and the cat"));
        QCOMPARE(vm->currentStepTitle(), QStringLiteral("Spell Check"));
        SpellReviewSession *session = vm->lastReviewSession();
        QVERIFY(session);
        // The review starts from the entered text and applies changes to it, so a rejected issue
        // needs nothing undone.
        QCOMPARE(session->originalText(), sent);
        QCOMPARE(session->issues(), issues);

        session->acceptFocused();
        session->rejectFocused();
        session->acceptFocused();
        QCOMPARE(session->pendingCount(), 0);
        // Ends the review: the session is dropped and the step takes over the reviewed text.
        vm->applyFinishedReview();

        QVERIFY(!vm->lastReviewSession());
        const QString reviewed = QStringLiteral("I have two apple and the cat");
        QCOMPARE(vm->text(), reviewed);
        const auto stored = f->storedHistory().first();
        QCOMPARE(stored.steps[1].text, reviewed);
        // The rejected issue is gone from the step; the two accepted ones stay, in their order.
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
        // The unknown word appears twice with another mistake between, so settling both
        // appearances cannot pass for settling neighbours.
        const QString sent = QStringLiteral("zorb and teh zorb");
        ResultHistoryModel entry
            = checkedEntry(sent, QStringLiteral("zorn and the zorn"),
                           QList<SpellIssue>{spellIssue("zorb", "zorn", 1), spellIssue("teh", "the", 1),
                                             spellIssue("zorb", "zorn", 2)});
        // This sub-process on the check step is what marks it as made offline; the rows differ in
        // nothing else.
        if (offline)
            entry.steps[1].subProcess = QString::fromLatin1(MainViewModel::offlineSubProcess);
        auto vm = open(entry);
        QStringList taught;
        // Records both arguments in one flat list, so a second call would show as extra elements.
        vm->setDictionaryAdder([&](const QString &text, const QString &word) { taught << text << word; });
        QCOMPARE(vm->offersAddToDictionary(), offline);

        // The focus is on the first issue, so the word is "zorb". In the row of the model check
        // the call must do nothing.
        vm->addFocusedToDictionary();
        SpellReviewSession *session = vm->lastReviewSession();
        if (!offline) {
            QVERIFY(taught.isEmpty());
            QCOMPARE(session->pendingCount(), 3);
            return;
        }
        // One call for both appearances, with the entered text and the bare word.
        QCOMPARE(taught, (QStringList{sent, QStringLiteral("zorb")}));
        // Of three open issues the two for "zorb" are settled together, which leaves "teh" with
        // the focus.
        QCOMPARE(session->pendingCount(), 1);
        QCOMPARE(session->focusedIssue()->original, QStringLiteral("teh"));
        // Nothing was replaced: keeping a word as written counts as a decision without a change.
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
        // Both ways of having no issues, an empty list and an absent one, must lead to the same
        // screen.
        auto vm = open(checkedEntry("a b", "A b.",
                                    emptyList ? std::optional<QList<SpellIssue>>(QList<SpellIssue>{}) : std::nullopt));
        QVERIFY(!vm->lastReviewSession());
        QCOMPARE(vm->text(), QStringLiteral("A b."));
    }

    void segmentsAndStepsFollowTheirRules()
    {
        auto entry = checkedEntry("teh text", "the text", QList<SpellIssue>{});
        // The sub-process is present but empty here, while the next step has a real one; the title
        // must tell these two cases apart.
        entry.steps.append(step("The text.", "Rewrite", QList<SpellIssue>{}, QString()));
        entry.steps.append(step("Der Text.", "Translate", std::nullopt, QStringLiteral("German (Germany)")));
        auto vm = open(entry);

        // Four steps, so the last index is 3. Its title joins process and sub-process with " - ".
        QCOMPARE(vm->stepIndex(), 3);
        QCOMPARE(vm->currentStepTitle(), QStringLiteral("Translate - German (Germany)"));
        vm->setSelectedSegment(0);
        QCOMPARE(vm->text(), QStringLiteral("teh text"));
        vm->setText(QStringLiteral("edited before")); // not kept anywhere
        vm->setSelectedSegment(1);
        QCOMPARE(vm->text(), QStringLiteral("Der Text."));
        // Typing on the "Before" side changed neither the entered text of the entry nor, as the
        // switch back shows, the step.
        QCOMPARE(vm->result().orjinal, QStringLiteral("teh text"));

        vm->nextStep(); // wraps to the first
        QCOMPARE(vm->stepIndex(), 0);
        QCOMPARE(vm->text(), QStringLiteral("teh text"));
        vm->previousStep(); // wraps to the last
        QCOMPARE(vm->stepIndex(), 3);
        vm->previousStep();
        QCOMPARE(vm->currentStepTitle(), QStringLiteral("Rewrite")); // empty sub-process: no " - "
        QVERIFY(!vm->isLastStep());

        // On the "After" side an edit goes into the shown step at once, here step 2 and not the
        // last one.
        vm->setText(QStringLiteral("The edited text."));
        QCOMPARE(vm->result().steps[2].text, QStringLiteral("The edited text."));
    }

    // An entry with one step (or none; a check never makes one) shows it as the first and last
    // step: the navigator says "1" and neither arrow leads anywhere.
    void anEntryWithOneStepShowsItAsTheOnlyStep_data()
    {
        QTest::addColumn<int>("steps");
        QTest::newRow("one step") << 1;
        QTest::newRow("no step") << 0;
    }
    void anEntryWithOneStepShowsItAsTheOnlyStep()
    {
        QFETCH(int, steps);
        ResultHistoryModel entry = checkedEntry("entered", "checked", std::nullopt);
        // Cuts the two steps of the checked entry down to the first one or to none.
        entry.steps = entry.steps.mid(0, steps);
        auto vm = open(entry);
        QCOMPARE(vm->stepCount(), steps);
        QCOMPARE(vm->stepIndex(), 0);
        QVERIFY(vm->isLastStep());
        // Without a step there is nothing to show but the entry's corrected text, "checked"; with
        // one step it is that step's text, "entered".
        QCOMPARE(vm->text(), steps ? QStringLiteral("entered") : QStringLiteral("checked"));
        QCOMPARE(vm->currentStepTitle(), steps ? QStringLiteral("Orjinal") : QString());
        QVERIFY(!vm->lastReviewSession());

        vm->setText(QStringLiteral("typed"));
        // Closing writes the pending edit. With one step it becomes that step's text; without a
        // step it is kept nowhere, and the corrected text stays as it was either way.
        vm.reset();
        const auto stored = f->storedHistory().first();
        QCOMPARE(textsOf(stored.steps), steps ? QStringList{"typed"} : QStringList{});
        QCOMPARE(stored.corrected, QStringLiteral("checked"));
    }

    // What is typed under "After" is the step's text and is kept, whenever the screen stops
    // showing it: a moment after typing stops, on moving to another step, on closing, on quitting.
    // What is typed under "Before" is kept nowhere.
    void editsUnderAfterAreKept_data()
    {
        QTest::addColumn<QString>("then");
        QTest::newRow("typing stops") << "wait";
        QTest::newRow("another step") << "step";
        QTest::newRow("screen closes") << "close";
        QTest::newRow("app quits") << "quit";
    }
    void editsUnderAfterAreKept()
    {
        QFETCH(QString, then);
        auto vm = open(checkedEntry("teh text", "the text", QList<SpellIssue>{}));
        // Types on the "Before" side first, to show that switching sides does not carry that text
        // over into the step.
        vm->setSelectedSegment(0);
        vm->setText(QStringLiteral("typed before"));
        vm->setSelectedSegment(1);
        vm->setText(QStringLiteral("the text, edited"));
        // A second edit before the first is written: the last text is the one that has to be
        // stored.
        vm->setText(QStringLiteral("the text, edited twice"));
        if (then == "wait") {
            // Nothing but the passing of time triggers the write here, so the file is polled until
            // it shows up.
            QTRY_COMPARE(f->storedHistory().first().steps.at(1).text, QStringLiteral("the text, edited twice"));
        } else if (then == "step") {
            vm->previousStep();
            // After the move the screen shows step 0, so the edit must have been written to the
            // step being left and not to the one now shown.
            QCOMPARE(vm->text(), QStringLiteral("teh text"));
        } else if (then == "close") {
            vm.reset();
        } else {
            // A quit before exec() would have no effect, so a timer calls it from inside the loop.
            // The view model is still alive when the file is read, which means that the write came
            // from the quitting and not from closing.
            QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
            QCoreApplication::exec();
        }
        const auto stored = f->storedHistory().first();
        QCOMPARE(textsOf(stored.steps), (QStringList{"teh text", "the text, edited twice"}));
        QCOMPARE(stored.orjinal, QStringLiteral("teh text"));
        // An edit changes the text of the step alone: the empty issue list stays present and does
        // not become absent.
        QCOMPARE(*stored.steps.at(1).issues, QList<SpellIssue>{});
    }

    // While the entry is open here, the command-line tool adds a step to it. What the screen
    // changes next is written onto the entry as stored then: that step stays.
    void changesKeepWhatAnotherProgramAddedMeanwhile_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("finished review") << "review" << QStringList{"teh cat", "the cat", "From elsewhere."};
        QTest::newRow("tool step") << "tool" << QStringList{"teh cat", "the cat", "From elsewhere.", "Le chat"};
        QTest::newRow("edit") << "edit" << QStringList{"teh cat", "the cat!", "From elsewhere."};
    }
    void changesKeepWhatAnotherProgramAddedMeanwhile()
    {
        QFETCH(QString, change);
        QFETCH(QStringList, expected);
        const ResultHistoryModel entry
            = checkedEntry("teh cat", "the cat", QList<SpellIssue>{spellIssue("teh", "the", 1)});
        auto vm = open(entry);
        // From here on the file has three steps while the view model still knows of two.
        addStepElsewhere(entry.id, QStringLiteral("From elsewhere."));

        if (change == "review") {
            vm->lastReviewSession()->acceptAll();
            vm->applyFinishedReview();
            // The step that arrived meanwhile does not move the screen off the reviewed one.
            QCOMPARE(vm->stepIndex(), 1);
        } else if (change == "tool") {
            f->server.enqueue(StandInAnswer::json(ResponsesBody::withText("Le chat")));
            vm->runTool(request(OpenAiAssistants::translator, vm->text(), "Translate", "French (France)", "language"));
            QVERIFY(waitForTool(*vm));
            // Steps 0 and 1 were there, the helper's step took 2, so the tool's answer becomes 3.
            // Counting from the two steps known at opening would have put it at 2.
            QCOMPARE(vm->stepIndex(), 3); // the new step is shown
            QVERIFY(vm->isLastStep());
            QCOMPARE(vm->text(), QStringLiteral("Le chat"));
        } else {
            vm->setText(QStringLiteral("the cat!"));
            // Writes the edit now instead of waiting for the pause in typing. It must land on step
            // 1, not on the last step of the longer entry.
            vm->writePendingEdit();
        }
        const auto stored = f->storedHistory().first();
        QCOMPARE(textsOf(stored.steps), expected);
        // The process that the helper gives its step; finding it shows that the whole step was
        // kept and not just its text.
        QCOMPARE(stored.steps.at(2).process, QStringLiteral("Rewrite"));
        if (change == "review")
            QCOMPARE(*stored.steps.at(1).issues, QList<SpellIssue>{spellIssue("teh", "the", 1)});
        // The screen shows the entry as stored.
        QCOMPARE(textsOf(vm->result().steps), expected);
        // The view model has taken over the merged entry, including the step it did not add.
        QCOMPARE(vm->stepCount(), expected.size());
    }

    // The app reads the history again when the file changes; the open screen then counts the
    // steps added elsewhere and stays on the step the user is looking at, even the last one, so
    // the text being read or typed never changes under the user.
    void theOpenScreenFollowsStepsAddedElsewhere_data()
    {
        QTest::addColumn<int>("shownStep");
        QTest::addColumn<bool>("typing");
        QTest::newRow("on the entered text") << 0 << false;
        QTest::newRow("on the last step") << 1 << false;
        QTest::newRow("typing on the last step") << 1 << true;
    }
    void theOpenScreenFollowsStepsAddedElsewhere()
    {
        QFETCH(int, shownStep);
        QFETCH(bool, typing);
        const ResultHistoryModel entry = checkedEntry("teh cat", "the cat", QList<SpellIssue>{});
        auto vm = open(entry);
        // Moves from step 1, where the entry opens, to the entered text.
        if (shownStep == 0)
            vm->previousStep();
        QSignalSpy counted(vm.get(), &ResultViewModel::resultChanged);

        addStepElsewhere(entry.id, QStringLiteral("From elsewhere."));
        // Typed after the outside change and not written yet, so the refresh meets an unsaved
        // edit.
        if (typing)
            vm->setText(QStringLiteral("the cat is typ"));
        // Taken before the refresh; whatever is shown at this point must survive it.
        const QString shownText = vm->text();
        f->history->refresh(); // as the app's watcher of the file does
        QTRY_COMPARE(vm->stepCount(), 3);
        QVERIFY(counted.size() > 0);
        // On the last step the index stays 1 although the last one is now 2: being on the last
        // step does not mean following it.
        QCOMPARE(vm->stepIndex(), shownStep);
        QCOMPARE(vm->text(), shownText);
        QVERIFY(!vm->isLastStep()); // the next arrow leads to the new step
        if (typing) {
            // Written once typing pauses, onto the entry with the new step.
            vm->setText(QStringLiteral("the cat is typed"));
            vm->writePendingEdit();
            QCOMPARE(textsOf(f->storedHistory().first().steps),
                     (QStringList{"teh cat", "the cat is typed", "From elsewhere."}));
        }
        // Walks on with the arrow as a user would, to show that the new step can be reached from
        // where the screen stayed.
        while (!vm->isLastStep())
            vm->nextStep();
        QCOMPARE(vm->text(), QStringLiteral("From elsewhere."));
        QCOMPARE(vm->currentStepTitle(), QStringLiteral("Rewrite"));
    }

    // The entry's stored bytes are damaged while it is open here: nothing the screen does is
    // written over them.
    void aDamagedEntryIsNeverWrittenOver()
    {
        auto vm = open(checkedEntry("teh cat", "the cat", QList<SpellIssue>{spellIssue("teh", "the", 1)}));
        // Damaged after opening, so the view model holds a good entry in memory while the file no
        // longer has one.
        const QByteArray damaged = damageEntries(historyPath());

        // A finished review, an edit and a tool answer in turn, so the three ways in which the
        // screen writes are all tried on the damaged entry.
        vm->lastReviewSession()->acceptAll();
        vm->applyFinishedReview();
        vm->setText(QStringLiteral("typed"));
        vm->writePendingEdit();
        f->server.enqueue(StandInAnswer::json(CheckFlowFixture::checkAnswer(CheckFlowFixture::checkJson("Short."))));
        vm->runTool(request(OpenAiAssistants::summarize, vm->text(), "Summarize"));
        QVERIFY(waitForTool(*vm));
        QCOMPARE(vm->text(), QStringLiteral("Short.")); // shown, not stored
        // Compares the raw bytes, since a damaged entry cannot be judged by reading it through the
        // history.
        QCOMPARE(runSql(historyPath(), "SELECT hex(blob) FROM list_element"), damaged);
        // Closing writes what is still pending, so the bytes are compared once more after it.
        vm.reset();
        QCOMPARE(runSql(historyPath(), "SELECT hex(blob) FROM list_element"), damaged);
    }

    // Every tool sends its own instructions in its own shape, and its answer lands as a step or a popup.
    void everyToolRecordsItsAnswer_data()
    {
        QTest::addColumn<int>("tool");
        QTest::addColumn<QString>("process");
        QTest::addColumn<QString>("subProcess");
        QTest::addColumn<QString>("key");
        // Structured tools ask for an answer in a fixed JSON shape with text and issues; the
        // others get plain text. A popup tool shows its answer and adds no step.
        QTest::addColumn<bool>("structured");
        QTest::addColumn<bool>("popup");
        QTest::newRow("translate") << int(OpenAiAssistants::translator) << "Translate"
                                   << "German (Germany)"
                                   << "language" << false << false;
        QTest::newRow("summarize") << int(OpenAiAssistants::summarize) << "Summarize"
                                   << ""
                                   << "" << true << false;
        QTest::newRow("expand") << int(OpenAiAssistants::expand) << "Expand"
                                << ""
                                << "" << true << false;
        QTest::newRow("style") << int(OpenAiAssistants::changeStyle) << "Change Style"
                               << "Poetic"
                               << "style" << true << false;
        QTest::newRow("tone") << int(OpenAiAssistants::changeTone) << "Change Tone"
                              << "Friendly"
                              << "tone" << true << false;
        QTest::newRow("rewrite") << int(OpenAiAssistants::rewrite) << "Rewrite"
                                 << ""
                                 << "" << true << false;
        QTest::newRow("readability") << int(OpenAiAssistants::readabilityAnalysis) << "Readability Analysis"
                                     << ""
                                     << "" << false << true;
        QTest::newRow("sentiment") << int(OpenAiAssistants::sentimentAnalysis) << "Sentiment Analysis"
                                   << ""
                                   << "" << false << true;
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

        // The queued answer has to match the shape that the tool asks for. Both texts come wrapped
        // in quotes with more quotes inside, to test the stripping as well.
        if (structured)
            f->server.enqueue(StandInAnswer::json(
                CheckFlowFixture::checkAnswer(CheckFlowFixture::checkJson("\"A new \"quoted\" text\""))));
        else
            f->server.enqueue(StandInAnswer::json(ResponsesBody::withText("\"Answer\" text\"")));
        vm->runTool(request(assistant, vm->text(), process, subProcess, key));
        // Already running when runTool() returns, before the event loop has delivered anything.
        QVERIFY(vm->isRunning());
        QVERIFY(waitForTool(*vm));
        QVERIFY(!vm->isRunning());

        const auto sent = f->server.requests().at(0).json();
        // The text that is sent is the corrected one shown on the last step, not the entered one
        // with the typo.
        QCOMPARE(sent["input"][0]["content"][0]["text"].get<std::string>(), std::string("Hello world"));
        // Rebuilds the instructions from the option alone; the text travels as input and is not
        // part of them.
        AssistantContent parameters;
        if (!key.isEmpty())
            parameters.insert(key, subProcess);
        QCOMPARE(QString::fromStdString(sent["instructions"].get<std::string>()), assistant.instructions(parameters));
        // In the request the "text" member describes the answer's format, so it must be there for
        // the structured tools and missing for the others.
        QCOMPARE(sent.contains("text"), structured);

        const auto stored = f->storedHistory().first();
        if (popup) {
            QVERIFY(vm->showPopup());
            QCOMPARE(vm->popupTitle(), process);
            // One quote is taken off at each end: "Answer" text" loses the first and the last and
            // keeps the one after Answer.
            QCOMPARE(vm->popupMessage(), QStringLiteral("Answer\" text"));
            QCOMPARE(vm->result().steps.size(), 2);
            // The analysis appears in neither the entry in memory nor the stored one.
            QCOMPARE(stored.steps.size(), 2);
            return;
        }
        QVERIFY(!vm->showPopup());
        QCOMPARE(vm->stepIndex(), 2);
        const auto &added = stored.steps.at(2);
        QCOMPARE(added.process, process);
        // Tools without an option store an empty sub-process, not an absent one.
        QCOMPARE(added.subProcess, std::optional<QString>(subProcess));
        QCOMPARE(added.text, structured ? QStringLiteral("A new \"quoted\" text") : QStringLiteral("Answer\" text"));
        QCOMPARE(vm->text(), added.text);
        // A structured answer stores an issue list even when it is empty, a plain one stores none
        // at all.
        QCOMPARE(added.issues.has_value(), structured);
        QVERIFY(!vm->lastReviewSession() || vm->lastReviewSession()->pendingCount() == 0);
    }

    // A structured answer with locatable issues opens a new review on the text that was sent.
    void structuredAnswerWithIssuesOpensAReview()
    {
        auto vm = open(checkedEntry("one", "We was here.", QList<SpellIssue>{}));
        // The answer reports two issues, but "gone" does not occur in "We was here.", so that one
        // cannot be located.
        f->server.enqueue(StandInAnswer::json(CheckFlowFixture::checkAnswer(CheckFlowFixture::checkJson(
            "We were here!",
            {CheckFlowFixture::issue("was", "were", 1), CheckFlowFixture::issue("gone", "went", 1)}))));
        vm->runTool(request(OpenAiAssistants::rewrite, vm->text(), "Rewrite"));
        QVERIFY(waitForTool(*vm));
        QVERIFY(vm->lastReviewSession());
        // The review starts from the text that was sent, not from the answer's "We were here!".
        QCOMPARE(vm->lastReviewSession()->originalText(), QStringLiteral("We was here."));
        QCOMPARE(vm->lastReviewSession()->pendingCount(), 1);
        // The issue that could not be located is missing from the stored step too, so reopening
        // gives the same single issue.
        QCOMPARE(f->storedHistory().first().steps[2].issues->size(), 1);
    }

    void failuresFallBackThenOnlyLog()
    {
        auto vm = open(checkedEntry("x", "Some text.", QList<SpellIssue>{}));
        // First the structured attempt fails with a server error, then the same tool is asked
        // again for a plain answer.
        f->server.enqueue(StandInAnswer::status(500));
        f->server.enqueue(StandInAnswer::json(ResponsesBody::withText("Plain rewrite")));
        vm->runTool(request(OpenAiAssistants::rewrite, vm->text(), "Rewrite"));
        QVERIFY(waitForTool(*vm));
        QCOMPARE(f->server.requests().size(), 2);
        // The second request carries no answer format, which shows that it is the plain attempt
        // and not a repetition.
        QVERIFY(!f->server.requests().at(1).json().contains("text"));
        QCOMPARE(f->storedHistory().first().steps.size(), 3);
        QVERIFY(!f->storedHistory().first().steps[2].issues); // the plain answer carries none

        f->server.enqueue(StandInAnswer::status(429).withHeader("Retry-After", "30"));
        // Has to be set before the message is logged. It also makes the test fail if the message
        // does not come.
        QTest::ignoreMessage(QtInfoMsg, "Error: Rate limited by OpenAI. Retry after 30 seconds.");
        vm->runTool(request(OpenAiAssistants::translator, vm->text(), "Translate", "Greek", "language"));
        QVERIFY(waitForTool(*vm));
        QVERIFY(!vm->isRunning());
        // Still the three steps from before: the failed translation neither adds one nor takes one
        // away.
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

        // Queued between failure and retry, so the second request is answered with a success.
        f->server.enqueue(
            StandInAnswer::json(CheckFlowFixture::checkAnswer(CheckFlowFixture::checkJson("Rewritten."))));
        vm->retry();
        // The old failure is hidden as soon as the retry starts, not when its answer arrives.
        QVERIFY(!vm->failure()->isShown());
        QVERIFY(waitForTool(*vm));
        // Compares the complete bodies, so text, instructions and answer format are all sent again
        // unchanged.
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
        // Blanks alone count as empty, so the answer is judged after trimming.
        f->server.enqueue(StandInAnswer::json(ResponsesBody::withText(QStringLiteral("   "))));
        QTest::ignoreMessage(QtInfoMsg, "Error: The answer was empty.");
        vm->runTool(request(OpenAiAssistants(OpenAiAssistants::Case(tool)), vm->text(), "Tool", "Greek", "language"));
        QVERIFY(waitForTool(*vm));
        QCOMPARE(vm->stepCount(), 2);
        QVERIFY(!vm->showPopup());
        // An empty answer is reported as a failure, so the user is told instead of seeing nothing
        // happen.
        QVERIFY(vm->failure()->isShown());
        QCOMPARE(f->storedHistory().first().steps.size(), 2);
    }

    // Cancel stops the tool through the service; its late outcome changes nothing, also once
    // the screen has closed.
    void cancelledToolLeavesTheEntryAlone()
    {
        auto vm = open(checkedEntry("x", "Some text.", QList<SpellIssue>{}));
        // The server takes the request and never answers, which keeps the tool running until it is
        // cancelled.
        f->server.enqueue(StandInAnswer::silent());
        vm->runTool(request(OpenAiAssistants::summarize, vm->text(), "Summarize"));
        // Makes sure that the request is really under way; otherwise the cancel could hit a tool
        // that had sent nothing.
        QVERIFY(f->server.waitForRequests(1));
        // Attached before the cancel because the signal comes during that call, as the count of 1
        // right after it shows.
        QSignalSpy finished(vm.get(), &ResultViewModel::toolFinished);
        QTest::ignoreMessage(QtInfoMsg, "Error: The request was cancelled.");
        vm->cancel();
        QVERIFY(!vm->isRunning());
        QCOMPARE(finished.size(), 1);
        vm.reset();
        // Gives a late outcome time to arrive after the screen has closed.
        QTest::qWait(200);
        // The cancelled structured attempt must not be followed by a plain one, as a server error
        // would be.
        QCOMPARE(f->server.requests().size(), 1);
        QCOMPARE(f->storedHistory().first().steps.size(), 2);
    }

    void runningAToolDropsTheOpenReview()
    {
        auto vm = open(checkedEntry("teh cat", "the cat", QList<SpellIssue>{spellIssue("teh", "the", 1)}));
        QVERIFY(vm->lastReviewSession());
        f->server.enqueue(StandInAnswer::json(ResponsesBody::withText("Analysis.")));
        vm->runTool(request(OpenAiAssistants::sentimentAnalysis, vm->text(), "Sentiment Analysis"));
        // The review goes when the tool starts, before the answer is there, and even though this
        // tool adds no step.
        QVERIFY(!vm->lastReviewSession());
        QVERIFY(waitForTool(*vm));
        const auto stored = f->storedHistory().first();
        QCOMPARE(stored.steps[1].issues->size(), 1); // the dropped review left its step untouched
    }

    // The screen closes while its tool runs: the answer is still stored as its step.
    void answerAfterTheScreenClosedIsStillRecorded()
    {
        auto vm = open(checkedEntry("x", "Text to summarise.", QList<SpellIssue>{}));
        // Still unwritten when the tool starts, so the edit and the answer both have to reach the
        // entry.
        vm->setText(QStringLiteral("Edited before closing."));
        // The delay leaves time to destroy the view model before the answer arrives.
        f->server.enqueue(StandInAnswer::json(CheckFlowFixture::checkAnswer(CheckFlowFixture::checkJson("\"Short.\"")))
                              .after(std::chrono::milliseconds(100)));
        vm->runTool(request(OpenAiAssistants::summarize, vm->text(), "Summarize"));
        // The request has to be out before the screen closes.
        QVERIFY(f->server.waitForRequests(1));
        vm.reset();

        // With the view model gone there is no signal to wait for, so the stored entry is polled
        // for its third step.
        QTRY_COMPARE_WITH_TIMEOUT(f->storedHistory().first().steps.size(), 3, 5000);
        const auto stored = f->storedHistory().first();
        // The edit sits in its own step and the answer follows it; storing the late answer did not
        // bring back the text from before the edit.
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
        NotificationCenter notifications;
        TextToSpeechHelper speech(synthesizer, std::make_shared<FakeLanguageIdentifier>(), notifications);
        ResultToolsViewModel tools(vm->isRunning(), clipboard, analytics, speech, notifications);
        tools.setText(vm->text());
        // Connects the two view models: what the panel returns is run on the result. The lambda
        // refers to the local vm, which outlives the panel because it was declared first.
        tools.setReturnResult([&](const ResultToolResponseModel &m) { vm->runTool(m); });

        f->server.enqueue(StandInAnswer::json(ResponsesBody::withText("Panel text in Greek")));
        // Passes through the whole chain: the panel builds the request, the receiver hands it to
        // runTool(), and the answer becomes a step with the chosen language as its sub-process.
        QVERIFY(tools.run(QStringLiteral("translator"), QStringLiteral("Greek")));
        QVERIFY(waitForTool(*vm));
        QCOMPARE(vm->result().steps.last().subProcess, std::optional<QString>(QStringLiteral("Greek")));
    }

    void stripQuotesRemovesOneStraightQuoteEachSide_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("enclosed") << "\"Hello\""
                                  << "Hello";
        // A lone quote is both the first and the last character, so it must be removed once
        // without reading past the then empty text.
        QTest::newRow("one quote") << "\""
                                   << "";
        QTest::newRow("two quotes") << "\"\""
                                    << "";
        // The two ends are handled separately: the closing quote goes although the text does not
        // begin with one.
        QTest::newRow("ends with a quoted word") << "Say \"hi\""
                                                 << "Say \"hi";
        QTest::newRow("only starts") << "\"Hello"
                                     << "Hello";
        // Typographic quotes are left alone.
        QTest::newRow("typographic") << "\u201CHello\u201D"
                                     << "\u201CHello\u201D";
        // Nothing is trimmed, so a blank in front keeps the opening quote from being first, and it
        // stays.
        QTest::newRow("blank first") << " \"Hello\""
                                     << " \"Hello";
        QTest::newRow("blank last") << "\"Hello\" "
                                    << "Hello\" ";
        QTest::newRow("empty") << ""
                               << "";
    }
    void stripQuotesRemovesOneStraightQuoteEachSide()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(ResultViewModel::stripQuotes(input), expected);
    }
};

// A core application is enough, as the clipboard used here needs no display. It supplies the event
// loop on which answers, timers and the quit test depend.
QTEST_GUILESS_MAIN(ResultViewModelTest)
#include "tst_ResultViewModel.moc"
