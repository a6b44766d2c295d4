/*
 * Drives the tools panel's view model through tap() and run() and checks what leaves it: requests
 * to a receiver, analytics events, clipboard contents, speech and the flags the panel shows. tap()
 * stands for pressing a tile and logs an event, while run() carries out a tool with an optional
 * choice and logs none. A local Fixture wires the view model to a fake synthesizer, a recording
 * sink and the real clipboard, and collects the requests it returns. Speech ends are delivered
 * through the event loop, so those tests wait for the flag instead of reading it at once.
 */
#include "checking/ResultToolsViewModel.h"

#include "speech/TextToSpeechHelper.h"
#include "platform/NotificationCenter.h"
#include "platform/SystemClipboard.h"

#include "FakeLanguageIdentifier.h"
#include "FakeSpeechSynthesizer.h"
#include "RecordingAnalyticsSink.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// The eleven tools with their tile labels, in panel order.
const QList<std::pair<QString, QString>> toolLabels{
    {"copy", "Copy"},
    {"share", "Share"},
    {"textToSpeech", "Text-to-Speech"},
    {"translator", "Translate"},
    {"summarize", "Summarize"},
    {"expand", "Expand"},
    {"changeStyle", "Change Style"},
    {"changeTone", "Change Tone"},
    {"rewrite", "Rewrite"},
    {"readabilityAnalysis", "Readability Analysis"},
    {"sentimentAnalysis", "Sentiment Analysis"},
};

// `count` user-perceived characters, each several UTF-16 code units long.
QString graphemes(qsizetype count)
{
    // In UTF-16 code units these take 2, 4, 4, 5 and 3, so one round of five characters is 18
    // units long. A limit that counted units or code points instead of characters would therefore
    // give a different result.
    static const QStringList clusters{
        QStringLiteral("e\u0301"), // e + combining acute
        QStringLiteral("\U0001F44D\U0001F3FD"), // thumbs up, skin tone
        QStringLiteral("\U0001F1F9\U0001F1F7"), // flag: two regional indicators
        QStringLiteral("\U0001F469\u200D\U0001F4BB"), // woman technologist (ZWJ)
        QStringLiteral("\u0915\u094D\u0937"), // Devanagari conjunct
    };
    QString text;
    // Cycles through the clusters: 1000 characters are 200 rounds, or 3600 code units, and 1001
    // add one more "e" with its accent, 3602 in all.
    for (qsizetype i = 0; i < count; ++i)
        text += clusters.at(i % clusters.size());
    return text;
}

} // namespace

// Tests build a new Fixture in their own body, so nothing carries over between them except the
// desktop clipboard, which the tests that look at it fill first.
class ResultToolsViewModelTest : public QObject {
    Q_OBJECT

    struct Fixture {
        // With lateDelivery, the speech output's notifications reach the panel only after the
        // current call has returned, as from a centre on another thread.
        explicit Fixture(bool isRunning = false, bool lateDelivery = false)
            : synthesizer(std::make_shared<FakeSpeechSynthesizer>(QStringList{"en-US", "tr-TR"}))
            , speech(synthesizer, std::make_shared<FakeLanguageIdentifier>(QStringLiteral("tr")),
                     lateDelivery ? speechCenter : notifications)
            , viewModel(isRunning, clipboard, analytics, speech, notifications)
        {
            // The receiver captures this, so a Fixture has to stay where it was built; the tests
            // create it as a local variable and never move it.
            viewModel.setReturnResult([this](const ResultToolResponseModel &request) { requests.append(request); });
            // Forwards what the speech output posts from its own centre to the one the panel
            // listens to. The queued connection holds it back until the event loop runs, which is
            // after the tap has returned.
            if (lateDelivery)
                QObject::connect(&speechCenter, &NotificationCenter::posted, &notifications, &NotificationCenter::post,
                                 Qt::QueuedConnection);
        }

        // Lists the tool labels in the order they were logged. An event with another name or with
        // more or fewer parameters becomes a marker text, so comparing the labels also checks the
        // shape of the events.
        QStringList loggedTools() const
        {
            QStringList tools;
            for (const auto &event : analytics.events) {
                if (event.name == QLatin1String("result_tool_button_tapped") && event.parameters.size() == 1)
                    tools << event.parameters.value(QStringLiteral("tool"));
                else
                    tools << QStringLiteral("<malformed event>");
            }
            return tools;
        }

        // The desktop's clipboard, as the app's panel has it.
        SystemClipboard clipboard;
        // Shared with the speech helper; the fixture keeps its own handle to read what was spoken
        // and to end an utterance by hand.
        std::shared_ptr<FakeSpeechSynthesizer> synthesizer;
        // The members from here on are declared in the order they depend on each other: both
        // centres before the speech helper, and all of these before the view model that is built
        // on them. The initializer list relies on that, since members are constructed in
        // declaration order.
        NotificationCenter notifications;
        NotificationCenter speechCenter;
        TextToSpeechHelper speech;
        RecordingAnalyticsSink analytics;
        ResultToolsViewModel viewModel;
        // Filled by the receiver set in the constructor, one element for a request that leaves the
        // panel.
        QList<ResultToolResponseModel> requests;
    };

private slots:
    void requestBuilders_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("choice"); // empty: the tool takes no option
        QTest::addColumn<OpenAiAssistants::Case>("tool");
        // What the request carries besides the text: the choice under the tool's option key, or
        // nothing.
        QTest::addColumn<AssistantContent>("extraContent");
        QTest::addColumn<QString>("process");

        // Tools that ask for a choice come first, with one entry from their own list; the
        // remaining rows leave the choice empty.
        QTest::newRow("translate") << "translator"
                                   << "Chinese (Traditional)" << OpenAiAssistants::translator
                                   << AssistantContent{{"language", "Chinese (Traditional)"}} << "Translate";
        QTest::newRow("change style") << "changeStyle"
                                      << "Poetic" << OpenAiAssistants::changeStyle
                                      << AssistantContent{{"style", "Poetic"}} << "Change Style";
        QTest::newRow("change tone") << "changeTone"
                                     << "Humorous" << OpenAiAssistants::changeTone
                                     << AssistantContent{{"tone", "Humorous"}} << "Change Tone";
        QTest::newRow("summarize") << "summarize"
                                   << "" << OpenAiAssistants::summarize << AssistantContent{} << "Summarize";
        QTest::newRow("expand") << "expand"
                                << "" << OpenAiAssistants::expand << AssistantContent{} << "Expand";
        QTest::newRow("rewrite") << "rewrite"
                                 << "" << OpenAiAssistants::rewrite << AssistantContent{} << "Rewrite";
        QTest::newRow("readability") << "readabilityAnalysis"
                                     << "" << OpenAiAssistants::readabilityAnalysis << AssistantContent{}
                                     << "Readability Analysis";
        QTest::newRow("sentiment") << "sentimentAnalysis"
                                   << "" << OpenAiAssistants::sentimentAnalysis << AssistantContent{}
                                   << "Sentiment Analysis";
    }

    void requestBuilders()
    {
        QFETCH(QString, id);
        QFETCH(QString, choice);
        QFETCH(OpenAiAssistants::Case, tool);
        QFETCH(AssistantContent, extraContent);
        QFETCH(QString, process);

        Fixture f;
        // Quotes, a piece that looks like a key and non-ASCII characters must come through
        // untouched, because the text is carried as a value and not pasted into a format.
        const QString text = QStringLiteral("Text with \"quotes\", a language: key, and ünïcödé 👋.");
        f.viewModel.setText(text);
        QVERIFY(f.viewModel.run(id, choice));

        QCOMPARE(f.requests.size(), 1);
        const ResultToolResponseModel &request = f.requests.first();
        // The whole map is compared, so a surplus key fails as much as a missing one: "summarize"
        // must carry just the text, "translator" the text and the language.
        AssistantContent expectedContent = extraContent;
        expectedContent.insert(QStringLiteral("text"), text);
        QCOMPARE(request.tool, OpenAiAssistants(tool));
        QCOMPARE(request.content, expectedContent);
        QCOMPARE(request.process, process);
        // For a tool without options the choice is an empty string, and so is the sub-process.
        QCOMPARE(request.subProcess, choice);
        QCOMPARE(request.popupTitle, std::optional(process));
        QVERIFY(f.analytics.events.isEmpty()); // choosing an entry is not a tap
    }

    // A name no tool has, or an option its tool does not offer, runs nothing at all.
    void runRefusesWhatNoToolOffers_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("option");
        QTest::newRow("unknown tool") << "poem"
                                      << "";
        QTest::newRow("label instead of name") << "Translate"
                                               << "Greek";
        // A tool with an option list does not fall back to a default when no option is given.
        QTest::newRow("translation without language") << "translator"
                                                      << "";
        QTest::newRow("language not offered") << "translator"
                                              << "Klingon";
        // "Humorous" is a tone but not a style, so an option is looked up in the list of its own
        // tool and not in all of them.
        QTest::newRow("style from the tone list") << "changeStyle"
                                                  << "Humorous";
        QTest::newRow("translated option") << "changeTone"
                                           << "Mizahi";
        // The reverse case: an option handed to a tool that takes none is refused rather than
        // ignored.
        QTest::newRow("option for a tool without options") << "summarize"
                                                           << "Greek";
        QTest::newRow("option for a local tool") << "copy"
                                                 << "Greek";
    }

    void runRefusesWhatNoToolOffers()
    {
        QFETCH(QString, id);
        QFETCH(QString, option);
        Fixture f;
        // Known contents make a wrongly executed copy visible, since it would replace them with
        // "Some text.".
        f.clipboard.setText(QStringLiteral("previous contents"));
        f.viewModel.setText(QStringLiteral("Some text."));

        // The refusal is reported through the return value, and the checks below make sure that
        // nothing happened before it was decided.
        QVERIFY(!f.viewModel.run(id, option));

        QVERIFY(f.requests.isEmpty());
        QVERIFY(f.analytics.events.isEmpty());
        QCOMPARE(f.clipboard.text(), QStringLiteral("previous contents"));
        QVERIFY(!f.viewModel.showCopyAlert());
    }

    void tapOnAnUnknownToolSendsNothing()
    {
        Fixture f;
        // tap() refuses by the same id rule as run(), and it does so before it logs: an unknown
        // tool leaves no event behind.
        QVERIFY(!f.viewModel.tap(QStringLiteral("poem")));
        QVERIFY(!f.viewModel.tap(QStringLiteral("Copy"))); // a label is not a name
        QVERIFY(f.analytics.events.isEmpty());
        QVERIFY(!f.viewModel.showCopyAlert());
    }

    void requestWithoutReceiverIsDropped()
    {
        Fixture f;
        // Takes away the receiver that the fixture installed, so both a tool with an option and
        // one without must cope with having nobody to call.
        f.viewModel.setReturnResult({});
        f.viewModel.setText(QStringLiteral("Some text."));
        f.viewModel.run(QStringLiteral("translator"), QStringLiteral("Turkish"));
        f.viewModel.run(QStringLiteral("summarize"));
        QVERIFY(f.requests.isEmpty());
        // A missing receiver must not be mistaken for a text that is too long to expand.
        QVERIFY(!f.viewModel.showExpandAlert());
    }

    // While the model cannot be asked, no request leaves the panel; once it can, they do again.
    void requestsWaitForTheModel()
    {
        Fixture f;
        f.viewModel.setText(QStringLiteral("Some text."));
        // A non-empty reason blocks the tools that need the model; the empty one set further down
        // opens them again.
        f.viewModel.setModelUnavailableReason(QStringLiteral("No key."));
        f.viewModel.run(QStringLiteral("translator"), QStringLiteral("Turkish"));
        f.viewModel.run(QStringLiteral("rewrite"));
        QVERIFY(f.requests.isEmpty());
        f.viewModel.setModelUnavailableReason({});
        f.viewModel.run(QStringLiteral("rewrite"));
        // One request, not three: the two made while the model was unavailable were dropped and
        // are not sent later.
        QCOMPARE(f.requests.size(), 1);
    }

    void expansionLimit_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("sent");

        // The limit is 1000 user-perceived characters, inclusive. This row has 3600 UTF-16 code
        // units and still passes, while the 1001 plain letters below are refused.
        QTest::newRow("1000 multi-code-point characters") << graphemes(1000) << true;
        QTest::newRow("1001 multi-code-point characters") << graphemes(1001) << false;
        QTest::newRow("1000 plain characters") << QString(1000, QLatin1Char('a')) << true;
        QTest::newRow("1001 plain characters") << QString(1001, QLatin1Char('a')) << false;
        // There is no lower limit: an empty text is sent as it is.
        QTest::newRow("empty") << QString() << true;
    }

    void expansionLimit()
    {
        QFETCH(QString, text);
        QFETCH(bool, sent);
        Fixture f;
        f.viewModel.setText(text);
        // Attached after the text is set, so it counts changes caused by the run alone.
        QSignalSpy alertChanged(&f.viewModel, &ResultToolsViewModel::showExpandAlertChanged);

        f.viewModel.run(QStringLiteral("expand"));

        QCOMPARE(f.requests.size(), sent ? 1 : 0);
        QCOMPARE(f.viewModel.showExpandAlert(), !sent);
        // A refused expansion raises the alert in one step from false to true; an accepted one
        // must not touch it, not even to set it to false again.
        QCOMPARE(alertChanged.size(), sent ? 0 : 1);
        if (sent)
            QCOMPARE(f.requests.first().content.value(QStringLiteral("text")), text);
    }

    void everyTapSendsOneEventBeforeItsAction_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("requests"); // picker tools send theirs only when an entry is chosen

        for (const auto &[id, label] : toolLabels) {
            // True for the five tools that send a request straight from the tap: Summarize,
            // Expand, Rewrite and the two analyses. Copy, share and speech work locally and the
            // three picker tools wait for a choice, so those six expect no request.
            const bool direct = label == "Summarize" || label == "Expand" || label == "Rewrite"
                || label.endsWith(QLatin1String("Analysis"));
            QTest::newRow(qPrintable(id)) << id << label << (direct ? 1 : 0);
        }
    }

    void everyTapSendsOneEventBeforeItsAction()
    {
        QFETCH(QString, id);
        QFETCH(QString, label);
        QFETCH(int, requests);

        Fixture f;
        f.viewModel.setText(QStringLiteral("Bugün hava çok güzel."));
        // What the tool had done by the time its event was sent.
        QList<int> stateAtEvent;
        // Takes a snapshot at the moment the sink receives an event: requests sent, texts spoken,
        // copy alert and share sheet. Both the list and the fixture are captured by reference and
        // outlive the tap.
        f.analytics.onEvent = [&] {
            stateAtEvent << int(f.requests.size()) << int(f.synthesizer->spoken.size())
                         << int(f.viewModel.showCopyAlert()) << int(f.viewModel.showShareSheet());
        };

        QVERIFY(f.viewModel.tap(id));

        QCOMPARE(f.loggedTools(), QStringList{label});
        // Four zeros show that the event came before the action. A second event would have added
        // four more numbers and failed the comparison as well.
        QCOMPARE(stateAtEvent, (QList<int>{0, 0, 0, 0}));
        QCOMPARE(f.requests.size(), requests);
    }

    void tapsAreIgnoredWhileRunning()
    {
        // The running state is handed in at construction, and the taps below must not change it.
        Fixture f(/*isRunning=*/true);
        f.viewModel.setText(QStringLiteral("Some text."));
        // Local tools are blocked too, although they do not need the model; the event is held back
        // along with the action.
        for (const auto &[id, label] : toolLabels)
            QVERIFY(!f.viewModel.tap(id));

        QVERIFY(f.analytics.events.isEmpty());
        QVERIFY(f.requests.isEmpty());
        QVERIFY(f.synthesizer->spoken.isEmpty());
        QVERIFY(!f.viewModel.showCopyAlert());
        QVERIFY(!f.viewModel.showShareSheet());
        QVERIFY(f.viewModel.isRunning());
    }

    void copyReplacesTheClipboard_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("text") << QStringLiteral("Merhaba dünya 👋\nsecond line");
        // Copying an empty text is still a copy: it clears what was on the clipboard and raises
        // the alert.
        QTest::newRow("empty text") << QString();
    }

    void copyReplacesTheClipboard()
    {
        QFETCH(QString, text);
        Fixture f;
        // Makes sure that the text found afterwards was put there by this tap, above all in the
        // row where it is empty.
        f.clipboard.setText(QStringLiteral("previous contents"));
        f.viewModel.setText(text);

        f.viewModel.tap(QStringLiteral("copy"));

        QCOMPARE(f.clipboard.text(), text);
        QVERIFY(f.viewModel.showCopyAlert());
        f.viewModel.setShowCopyAlert(false); // the panel's toast went away
        QVERIFY(!f.viewModel.showCopyAlert());
    }

    void shareRaisesTheSheet()
    {
        Fixture f;
        // Watches the signal as well as the flag, because a bound view would miss a change that is
        // not announced.
        QSignalSpy changed(&f.viewModel, &ResultToolsViewModel::showShareSheetChanged);
        f.viewModel.tap(QStringLiteral("share"));
        QVERIFY(f.viewModel.showShareSheet());
        QCOMPARE(changed.size(), 1);
    }

    void speechReadsTheTextUntilItEndsByItself()
    {
        Fixture f;
        const QString text = QStringLiteral("Bugün hava çok güzel.");
        f.viewModel.setText(text);

        f.viewModel.tap(QStringLiteral("textToSpeech"));
        QVERIFY(f.viewModel.isSpeaking());
        QCOMPARE(f.synthesizer->spoken.size(), 1);
        QCOMPARE(f.synthesizer->spoken.first().text, text);
        // The fake identifier answers "tr", and of the two voices on offer, en-US and tr-TR, the
        // one for that language must be picked.
        QCOMPARE(f.synthesizer->spoken.first().voiceLanguage, QStringLiteral("tr-TR"));

        f.synthesizer->finishCurrent();
        // The end of an utterance reaches the panel through the event loop, so the flag is polled
        // instead of read right away.
        QTRY_VERIFY(!f.viewModel.isSpeaking());
    }

    // Whichever of the two writes comes last, a stopped reading shows as not reading.
    void stopShowsNothingIsRead_data()
    {
        QTest::addColumn<bool>("lateDelivery");
        QTest::newRow("notification arrives during the tap") << false;
        QTest::newRow("notification arrives after the tap") << true;
    }

    void stopShowsNothingIsRead()
    {
        QFETCH(bool, lateDelivery);
        Fixture f(/*isRunning=*/false, lateDelivery);
        f.viewModel.setText(QStringLiteral("Hello there."));
        f.viewModel.tap(QStringLiteral("textToSpeech"));
        QVERIFY(f.viewModel.isSpeaking());
        // Created after the reading has started, so that what it counts belongs to the stop.
        QSignalSpy posted(&f.notifications, &NotificationCenter::posted);

        // The same tile works as a switch: a second tap while reading stops it.
        f.viewModel.tap(QStringLiteral("textToSpeech"));

        QCOMPARE(f.synthesizer->stopCount, 1);
        // With late delivery the notification has not arrived yet, so the tap itself must have
        // cleared the flag.
        QVERIFY(!f.viewModel.isSpeaking());
        QTRY_COMPARE(posted.size(), 1);
        // Checked again once the notification is in: it must not turn the flag back on.
        QVERIFY(!f.viewModel.isSpeaking());
    }

    void failedReadingShowsNothingIsRead()
    {
        Fixture f;
        f.viewModel.setText(QStringLiteral("Hello there."));
        f.viewModel.tap(QStringLiteral("textToSpeech"));
        // A reading that breaks off with an error has to clear the flag just as one that ends
        // normally.
        f.synthesizer->finishCurrent(SpeechSynthesizer::UtteranceEnd::failed);
        QTRY_VERIFY(!f.viewModel.isSpeaking());
    }

    void emptyTextIsNotShownAsRead()
    {
        Fixture f;
        // No text was set, so nothing reaches the synthesizer and the flag stays down, but the tap
        // is still logged.
        f.viewModel.tap(QStringLiteral("textToSpeech"));
        QVERIFY(!f.viewModel.isSpeaking());
        QVERIFY(f.synthesizer->spoken.isEmpty());
        QCOMPARE(f.loggedTools(), QStringList{"Text-to-Speech"});
    }

    void stopSpeakingSilencesWithoutATap()
    {
        Fixture f;
        f.viewModel.setText(QStringLiteral("Hello there."));
        f.viewModel.tap(QStringLiteral("textToSpeech"));
        // Stops the reading from code and not from a tile, so the log keeps the single event of
        // the tap that started it.
        f.viewModel.stopSpeaking();
        QVERIFY(!f.viewModel.isSpeaking());
        QCOMPARE(f.synthesizer->stopCount, 1);
        QCOMPARE(f.loggedTools(), QStringList{"Text-to-Speech"});
    }

    void readingThatOutlivesThePanelEndsSafely()
    {
        Fixture f;
        // A second panel on the fixture's speech helper and notification centre, held by pointer
        // so that it can be destroyed while the helper lives on.
        auto panel = std::make_unique<ResultToolsViewModel>(false, f.clipboard, f.analytics, f.speech, f.notifications);
        panel->setText(QStringLiteral("Hello there."));
        panel->tap(QStringLiteral("textToSpeech"));
        // Destroyed in the middle of the reading. The helper still has an utterance under way
        // whose end would be reported to this panel.
        panel.reset();

        f.synthesizer->finishCurrent();
        QCoreApplication::processEvents(); // the queued callback finds no panel
        // The utterance has left the synthesizer's queue, so the reading was finished even without
        // its panel.
        QVERIFY(f.synthesizer->queue.isEmpty());
    }
};

// Needs the GUI application that QTEST_MAIN provides, since the fixture works on the desktop's
// clipboard.
QTEST_MAIN(ResultToolsViewModelTest)
#include "tst_ResultToolsViewModel.moc"
