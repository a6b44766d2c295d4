/*
 * Tests the speech helper against a synthesizer driven by hand and a language identifier with a
 * fixed answer, so no speech engine is needed. A test builds a Fixture, calls speak() or stop(),
 * ends utterances itself with finishCurrent(), and compares what the fakes recorded with the
 * notifications posted. A natural end, a failure and a stop(), even in silence, are each expected
 * to post TextToSpeechHelperFinished, while the callback is kept for a text spoken to its end.
 */
#include "speech/TextToSpeechHelper.h"

#include "FakeLanguageIdentifier.h"
#include "FakeSpeechSynthesizer.h"

#include <QSignalSpy>
#include <QThread>
#include <QtTest>

using UtteranceEnd = SpeechSynthesizer::UtteranceEnd;

class TextToSpeechHelperTest : public QObject {
    Q_OBJECT

    struct Fixture {
        // The defaults, one English voice and text detected as English, suit tests in which the
        // choice of voice plays no part.
        explicit Fixture(QStringList voices = {QStringLiteral("en-US")},
                         std::optional<QString> language = QStringLiteral("en"))
            : synthesizer(std::make_shared<FakeSpeechSynthesizer>(std::move(voices)))
            , identifier(std::make_shared<FakeLanguageIdentifier>(std::move(language)))
            , helper(synthesizer, identifier, notifications)
            , posted(&notifications, &NotificationCenter::posted)
        {
        }

        int finishedPosts() const
        {
            // The first argument of the recorded signal is the notification's name; posts with
            // other names are not counted.
            return int(std::count_if(posted.cbegin(), posted.cend(), [](const QList<QVariant> &args) {
                return args.at(0).toString() == QLatin1String("TextToSpeechHelperFinished");
            }));
        }

        // Members are initialised in the order declared here: the helper needs both fakes and the
        // notification centre, and the spy needs the centre. Destruction runs backwards, so the
        // spy and the helper go before the centre they use.
        std::shared_ptr<FakeSpeechSynthesizer> synthesizer;
        std::shared_ptr<FakeLanguageIdentifier> identifier;
        NotificationCenter notifications;
        TextToSpeechHelper helper;
        QSignalSpy posted;
    };

private slots:
    void voiceLanguage_data()
    {
        QTest::addColumn<QStringList>("voices");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("expected");

        QTest::newRow("exact tag wins over an earlier prefix match") << QStringList{"en-GB", "en"} << "en"
                                                                     << "en";
        QTest::newRow("first tag beginning with the code") << QStringList{"fr-FR", "en-GB", "en-US"} << "en"
                                                           << "en-GB";
        QTest::newRow("full tag detected as is") << QStringList{"pt-BR", "pt-PT"} << "pt-PT"
                                                 << "pt-PT";
        // The code zh-Hant is no prefix of zh-CN or zh-TW, and it is not shortened to zh for a
        // second try, so the fallback en-US comes back.
        QTest::newRow("script subtag begins no voice tag") << QStringList{"zh-CN", "zh-TW", "en-GB"} << "zh-Hant"
                                                           << "en-US";
        QTest::newRow("no voice for the language") << QStringList{"fr-FR", "de-DE"} << "tr"
                                                   << "en-US";
        // The fallback is returned even when the synthesizer lists no such voice, so a caller
        // cannot take the result as proof that the voice exists.
        QTest::newRow("no voices at all") << QStringList{} << "en"
                                          << "en-US";
        // The voice EN-GB would match en only if case were ignored.
        QTest::newRow("compared character for character") << QStringList{"EN-GB", "tr-TR"} << "en"
                                                          << "en-US";
    }

    void voiceLanguage()
    {
        QFETCH(QStringList, voices);
        QFETCH(QString, code);
        QFETCH(QString, expected);
        Fixture f(voices);
        QCOMPARE(f.helper.voiceLanguage(code), expected);
    }

    void speakChoosesVoiceAndRate_data()
    {
        QTest::addColumn<QStringList>("voices");
        QTest::addColumn<QString>("detected"); // empty: the identifier cannot tell
        QTest::addColumn<QString>("expectedVoice");

        QTest::newRow("detected language with a voice") << QStringList{"en-US", "tr-TR"} << "tr"
                                                        << "tr-TR";
        // English goes through the same search as a detected language: en-GB comes before en-US in
        // the list and wins as the first tag beginning with en.
        QTest::newRow("undetected reads as English") << QStringList{"de-DE", "en-GB", "en-US"} << ""
                                                     << "en-GB";
        QTest::newRow("detected without a voice") << QStringList{"de-DE"} << "ja"
                                                  << "en-US";
    }

    void speakChoosesVoiceAndRate()
    {
        QFETCH(QStringList, voices);
        QFETCH(QString, detected);
        QFETCH(QString, expectedVoice);
        // A data column cannot easily hold "no answer", so an empty text stands for it and becomes
        // nullopt here.
        Fixture f(voices, detected.isEmpty() ? std::nullopt : std::optional(detected));

        const QString text = QStringLiteral("Merhaba dünya, bugün hava çok güzel.");
        f.helper.speak(text);

        // The identifier is asked exactly once, and with the whole text.
        QCOMPARE(f.identifier->asked, QList<QString>{text});
        QCOMPARE(f.synthesizer->spoken.size(), 1);
        const auto &utterance = f.synthesizer->spoken.first();
        QCOMPARE(utterance.text, text);
        QCOMPARE(utterance.voiceLanguage, expectedVoice);
        // Expected in each row, so the rate depends on neither the language nor the voice.
        QCOMPARE(utterance.rate, 0.5);
        QCOMPARE(f.finishedPosts(), 0);
    }

    void emptyTextIsIgnoredButSpacesAreSpoken()
    {
        Fixture f;
        // An empty text is dropped before the identifier is asked and posts nothing, so a caller
        // must not wait for a finished notification after it.
        f.helper.speak(QString());
        QVERIFY(f.synthesizer->spoken.isEmpty());
        QVERIFY(f.identifier->asked.isEmpty());
        QCOMPARE(f.finishedPosts(), 0);

        f.helper.speak(QStringLiteral("   "));
        QCOMPARE(f.synthesizer->spoken.size(), 1);
        QCOMPARE(f.synthesizer->spoken.first().text, QStringLiteral("   "));
    }

    void secondTextQueuesBehindTheFirst()
    {
        Fixture f;
        f.helper.speak(QStringLiteral("first"));
        f.helper.speak(QStringLiteral("second"));
        // The fake queues by itself; what counts here is that the helper does not stop the first
        // text to make way for the second.
        QCOMPARE(f.synthesizer->stopCount, 0);
        QCOMPARE(f.synthesizer->queue.size(), 2);
    }

    void naturalEndRunsCallbackThenPosts()
    {
        Fixture f;
        QStringList order;
        // The callback and this lambda write to one list, which is what makes their order visible.
        QObject::connect(&f.notifications, &NotificationCenter::posted, [&](const QString &name) { order << name; });
        f.helper.setDidFinishSpeaking([&] { order << QStringLiteral("callback"); });

        f.helper.speak(QStringLiteral("Hello there."));
        f.synthesizer->finishCurrent(UtteranceEnd::spokenToEnd);

        // No event loop runs after finishCurrent(), so an end reported on the main thread has to
        // be posted at once and not queued.
        QCOMPARE(order, (QStringList{"callback", "TextToSpeechHelperFinished"}));
        QCOMPARE(f.finishedPosts(), 1);
    }

    void stopWhileSpeakingPostsOnceWithoutCallback()
    {
        Fixture f;
        int callbacks = 0;
        f.helper.setDidFinishSpeaking([&] { ++callbacks; });

        f.helper.speak(QStringLiteral("Hello there."));
        f.helper.stop();

        QCOMPARE(f.synthesizer->stopCount, 1);
        QVERIFY(!f.synthesizer->isSpeaking());
        // The fake's stopImmediately() reports no end to the handler, so this one post comes from
        // stop() itself.
        QCOMPARE(f.finishedPosts(), 1);
        QCOMPARE(callbacks, 0);
    }

    void stopWhileSilentStillPosts()
    {
        Fixture f;
        int callbacks = 0;
        f.helper.setDidFinishSpeaking([&] { ++callbacks; });

        f.helper.stop();

        // With nothing being spoken the synthesizer is left alone, yet the post is still made, so
        // a listener can count on it after any stop().
        QCOMPARE(f.synthesizer->stopCount, 0);
        QCOMPARE(f.finishedPosts(), 1);
        QCOMPARE(callbacks, 0);
    }

    void failedReadingPostsWithoutCallback()
    {
        Fixture f;
        int callbacks = 0;
        f.helper.setDidFinishSpeaking([&] { ++callbacks; });

        f.helper.speak(QStringLiteral("Hello there."));
        f.synthesizer->finishCurrent(UtteranceEnd::failed);

        // A failure still tells listeners that the speech is over, but it does not count as
        // finished for the callback.
        QCOMPARE(f.finishedPosts(), 1);
        QCOMPARE(callbacks, 0);
    }

    void settingTheCallbackReplacesTheOldOne()
    {
        Fixture f;
        int first = 0;
        int second = 0;
        f.helper.setDidFinishSpeaking([&] { ++first; });
        f.helper.setDidFinishSpeaking([&] { ++second; });

        f.helper.speak(QStringLiteral("One."));
        f.synthesizer->finishCurrent();
        QCOMPARE(first, 0);
        QCOMPARE(second, 1);

        // An empty function removes the callback: second stays at 1 after another natural end,
        // while the posts rise to 2.
        f.helper.setDidFinishSpeaking({});
        f.helper.speak(QStringLiteral("Two."));
        f.synthesizer->finishCurrent();
        QCOMPARE(second, 1);
        QCOMPARE(f.finishedPosts(), 2);
    }

    void endReportedOnAnotherThreadIsPostedOnTheMainThread()
    {
        Fixture f;
        QThread *callbackThread = nullptr;
        QThread *deliveryThread = nullptr;
        f.helper.setDidFinishSpeaking([&] { callbackThread = QThread::currentThread(); });
        // Connected without a receiver object, so the lambda runs on whichever thread emits the
        // signal and thereby shows where the post was made.
        QObject::connect(&f.notifications, &NotificationCenter::posted,
                         [&](const QString &) { deliveryThread = QThread::currentThread(); });

        f.helper.speak(QStringLiteral("Hello there."));
        std::unique_ptr<QThread> engineThread(QThread::create([&] { f.synthesizer->finishCurrent(); }));
        engineThread->start();
        // Once wait() returns, the engine thread has ended and callbackThread can be read without
        // a race. The main thread handles no events meanwhile, so a post handed over to it is
        // still pending.
        QVERIFY(engineThread->wait(5000));

        // The callback is not moved to the main thread: it runs where the end was reported, so one
        // that touches main-thread objects has to hand the work over itself.
        QCOMPARE(callbackThread, engineThread.get());
        // Runs the event loop until the pending post arrives.
        QTRY_COMPARE(f.finishedPosts(), 1);
        QCOMPARE(deliveryThread, QThread::currentThread());
    }
};

QTEST_GUILESS_MAIN(TextToSpeechHelperTest)
#include "tst_TextToSpeechHelper.moc"
