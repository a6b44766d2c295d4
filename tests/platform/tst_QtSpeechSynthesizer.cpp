/*
 * Drives a QtSpeechSynthesizer against a scripted engine plugin linked into the test, so that the
 * tests decide when an utterance ends, fails or settles after a stop. A typical test queues text
 * through speak(), moves the engine on by hand, then compares what the engine was given with the
 * ends the handler received. The engine is reached through one class-wide pointer that stays null
 * until a synthesizer first needs an engine, so it must be started before it is scripted. The last
 * two tests take the machine's own engine and therefore check only shapes and counts.
 */
#include "platform/QtSpeechSynthesizer.h"

#include "ScriptedSpeechEngine.h"

#include <QRegularExpression>
#include <QtPlugin>
#include <QtTest>

#include <functional>

// Lets engineStartsOnFirstUse_data() put a callable in a column, since QTest stores its rows by
// meta-type.
Q_DECLARE_METATYPE(std::function<void(QtSpeechSynthesizer &)>)

Q_IMPORT_PLUGIN(ScriptedSpeechEnginePlugin)

using UtteranceEnd = SpeechSynthesizer::UtteranceEnd;

// A slot ending in _data fills the table for the slot of the same name, which QTest then runs once
// per row.
class QtSpeechSynthesizerTest : public QObject {
    Q_OBJECT

    // A synthesizer on the scripted engine, with every end report recorded.
    struct Scripted {
        Scripted()
            : synthesizer({QStringLiteral("scripted")})
        {
            // The handler captures this, so a Scripted has to stay at the address where it was
            // built.
            synthesizer.setEndHandler([this](UtteranceEnd end) { ends.append(end); });
            synthesizer.engineName(); // the engine starts on first use; the tests script it before that
        }
        // Dereferences without a check: the engineName() call in the constructor is what makes the
        // pointer valid.
        ScriptedSpeechEngine &engine() const { return *ScriptedSpeechEngine::instance; }
        // Lists texts in the order the engine received them. A text still waiting in the
        // synthesizer is absent, which is how the tests tell queued from started.
        QStringList saidTexts() const
        {
            QStringList texts;
            for (const auto &said : engine().said)
                texts << said.text;
            return texts;
        }

        QtSpeechSynthesizer synthesizer;
        QList<UtteranceEnd> ends;
    };

private slots:
    void languageTag_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("expected");

        QTest::newRow("United States English") << QLocale(QLocale::English, QLocale::UnitedStates) << "en-US";
        QTest::newRow("British English") << QLocale(QLocale::English, QLocale::UnitedKingdom) << "en-GB";
        QTest::newRow("Turkish") << QLocale(QLocale::Turkish, QLocale::Turkey) << "tr-TR";
        // Traditional script is implied by Taiwan, so the tag is not zh-Hant-TW.
        QTest::newRow("usual script is left out") << QLocale(QLocale::Chinese, QLocale::Taiwan) << "zh-TW";
        // Serbian in Serbia is by default Cyrillic; without Latn the tag would stand for the other
        // script.
        QTest::newRow("unusual script is kept")
            << QLocale(QLocale::Serbian, QLocale::LatinScript, QLocale::Serbia) << "sr-Latn-RS";
        // The C locale has no language, and "und" is the standard tag for an undetermined one.
        QTest::newRow("no language") << QLocale::c() << "und";
    }

    void languageTag()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, expected);
        QCOMPARE(QtSpeechSynthesizer::languageTag(locale), expected);
    }

    void listsEveryVoiceOfEveryLocaleInEngineOrder()
    {
        Scripted s;
        QCOMPARE(s.synthesizer.engineName(), QStringLiteral("scripted"));
        // There is one entry per voice, so en-US appears twice rather than being merged.
        QCOMPARE(s.synthesizer.voiceLanguages(), (QStringList{"en-US", "en-US", "tr-TR", "en-GB"}));
        // Walking the locales leaves the engine on its own default voice.
        QCOMPARE(s.engine().voice().name(), QStringLiteral("Sam"));
    }

    void utteranceGetsVoiceByTagAndRate_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<double>("rate");
        QTest::addColumn<QString>("expectedVoice");
        QTest::addColumn<double>("expectedEngineRate");

        QTest::newRow("first voice with the tag, middle rate") << "en-US" << 0.5 << "Ava" << 0.0;
        QTest::newRow("voice of another locale") << "tr-TR" << 0.5 << "Yelda" << 0.0;
        QTest::newRow("last voice") << "en-GB" << 0.5 << "Kate" << 0.0;
        // The warm-up leaves the engine on a tr-TR voice, so getting Sam here shows that the
        // default is restored and not merely left alone.
        QTest::newRow("unknown tag keeps the default voice") << "ja-JP" << 0.5 << "Sam" << 0.0;
        // Requested rates run from 0 to 1 and the engine's from -1 to 1. The rows fit 2 * rate -
        // 1: 0.0 gives -1.0, 0.5 gives 0.0 and 1.0 gives 1.0.
        QTest::newRow("slowest") << "en-GB" << 0.0 << "Kate" << -1.0;
        QTest::newRow("fastest") << "en-GB" << 1.0 << "Kate" << 1.0;
    }

    void utteranceGetsVoiceByTagAndRate()
    {
        QFETCH(QString, tag);
        QFETCH(double, rate);
        QFETCH(QString, expectedVoice);
        QFETCH(double, expectedEngineRate);
        Scripted s;
        // A previous utterance in another voice must not leak into this one.
        s.synthesizer.speak({QStringLiteral("warm-up"), QStringLiteral("tr-TR"), 0.8});
        // Without this the next text would wait in the queue and the engine would have only the
        // warm-up.
        s.engine().finish();

        s.synthesizer.speak({QStringLiteral("Hello"), tag, rate});

        QCOMPARE(s.engine().said.size(), 2);
        QCOMPARE(s.engine().said.last().voiceName, expectedVoice);
        QCOMPARE(s.engine().said.last().rate, expectedEngineRate);
    }

    void queuedUtterancesFollowEachOther()
    {
        Scripted s;
        s.synthesizer.speak({QStringLiteral("one"), {}, 0.5});
        s.synthesizer.speak({QStringLiteral("two"), {}, 0.5});
        QVERIFY(s.synthesizer.isSpeaking());
        // Only one utterance is handed over at a time; "two" waits in the synthesizer.
        QCOMPARE(s.saidTexts(), QStringList{"one"});

        s.engine().finish();
        QCOMPARE(s.ends, QList<UtteranceEnd>{UtteranceEnd::spokenToEnd});
        QCOMPARE(s.saidTexts(), (QStringList{"one", "two"}));
        // The end of "one" started "two" within the same finish() call, so there is no idle moment
        // between them.
        QVERIFY(s.synthesizer.isSpeaking());

        s.engine().finish();
        QCOMPARE(s.ends, (QList<UtteranceEnd>{UtteranceEnd::spokenToEnd, UtteranceEnd::spokenToEnd}));
        QVERIFY(!s.synthesizer.isSpeaking());
    }

    void stopCutsOffAtOnceAndIsNeverReported()
    {
        Scripted s;
        s.synthesizer.speak({QStringLiteral("one"), {}, 0.5});
        s.synthesizer.speak({QStringLiteral("two"), {}, 0.5});

        s.synthesizer.stopImmediately();

        QCOMPARE(s.engine().stops, QList<QTextToSpeech::BoundaryHint>{QTextToSpeech::BoundaryHint::Immediate});
        QVERIFY(!s.synthesizer.isSpeaking());
        QVERIFY(s.ends.isEmpty());
        // Stopping also empties the queue: "two" never reaches the engine.
        QCOMPARE(s.saidTexts(), QStringList{"one"});
    }

    void newTextAfterStopWaitsForTheEngineToWindDown()
    {
        Scripted s;
        // Keeps the engine busy after a stop until settle() is called, so the test can speak in
        // between.
        s.engine().stopsSettleLater = true;
        s.synthesizer.speak({QStringLiteral("one"), {}, 0.5});
        s.synthesizer.stopImmediately();
        s.synthesizer.speak({QStringLiteral("two"), {}, 0.5});
        QCOMPARE(s.saidTexts(), QStringList{"one"});

        s.engine().settle(); // the stopped utterance's end: not reported, but frees the engine
        QVERIFY(s.ends.isEmpty());
        QCOMPARE(s.saidTexts(), (QStringList{"one", "two"}));

        // Two utterances were begun but one end is recorded, the one for "two".
        s.engine().finish();
        QCOMPARE(s.ends, QList<UtteranceEnd>{UtteranceEnd::spokenToEnd});
    }

    void engineFailureIsReportedAndTheQueueGoesOn()
    {
        Scripted s;
        s.synthesizer.speak({QStringLiteral("one"), {}, 0.5});
        s.synthesizer.speak({QStringLiteral("two"), {}, 0.5});

        // Must come before the failure. It also checks the log, because QTest fails a test whose
        // expected message never arrives.
        QTest::ignoreMessage(QtInfoMsg, "Text-to-speech: Audio device lost");
        s.engine().fail(QStringLiteral("Audio device lost"));

        // Failures are reported through the event loop, hence the retrying compare; natural ends
        // are compared directly.
        QTRY_COMPARE(s.ends, QList<UtteranceEnd>{UtteranceEnd::failed});
        QCOMPARE(s.saidTexts(), (QStringList{"one", "two"}));
        s.engine().finish();
        QTRY_COMPARE(s.ends, (QList<UtteranceEnd>{UtteranceEnd::failed, UtteranceEnd::spokenToEnd}));
    }

    void failureMidwayIsNotTakenForANaturalEnd()
    {
        Scripted s;
        s.synthesizer.speak({QStringLiteral("one"), {}, 0.5});
        QTest::ignoreMessage(QtInfoMsg, "Text-to-speech: Audio device lost");
        s.engine().fail(QStringLiteral("Audio device lost"));
        s.engine().finish(); // the engine falls back to ready before the failure is reported

        // The list must be exactly one failed. Had the return to ready counted as an end, a
        // spokenToEnd would be in it and the compare would time out.
        QTRY_COMPARE(s.ends, QList<UtteranceEnd>{UtteranceEnd::failed});
    }

    void everyUtteranceEndsOnAnEngineThatKeepsFailing()
    {
        Scripted s;
        // Makes the engine fail on each text it is given, while still recording the text.
        s.engine().failSaysWith = QStringLiteral("No audio device");
        for (int i = 0; i < 3; ++i)
            QTest::ignoreMessage(QtInfoMsg, "Text-to-speech: No audio device"); // one line per utterance
        for (const char *text : {"one", "two", "three"})
            s.synthesizer.speak({QString::fromLatin1(text), {}, 0.5});

        QTRY_COMPARE(s.ends.size(), 3);
        QCOMPARE(s.ends, QList<UtteranceEnd>(3, UtteranceEnd::failed));
        // A failure does not discard the rest of the queue: each text is still offered to the
        // engine.
        QCOMPARE(s.saidTexts(), (QStringList{"one", "two", "three"}));
        QVERIFY(!s.synthesizer.isSpeaking());
    }

    void failureOfAStoppedUtteranceIsNotReported()
    {
        Scripted s;
        s.synthesizer.speak({QStringLiteral("one"), {}, 0.5});
        QTest::ignoreMessage(QtInfoMsg, "Text-to-speech: Audio device lost");
        s.engine().fail(QStringLiteral("Audio device lost"));
        s.synthesizer.stopImmediately();
        // The failure of "one" is still unreported at this point, so it arrives with "two" already
        // requested.
        s.synthesizer.speak({QStringLiteral("two"), {}, 0.5});

        QTRY_COMPARE(s.saidTexts(), (QStringList{"one", "two"}));
        QCoreApplication::processEvents(); // the failure report of "one" has had its chance
        QVERIFY(s.ends.isEmpty());
        // A late report charged to "two" would have ended it.
        QVERIFY(s.synthesizer.isSpeaking());
    }

    // Starting an engine reaches the speech and audio servers; a synthesizer that is never used
    // (a command that does not speak) must not.
    void engineStartsOnFirstUse_data()
    {
        QTest::addColumn<std::function<void(QtSpeechSynthesizer &)>>("firstUse");
        // Wrapping the lambda in std::function gives the value exactly the column's type, which
        // QTest requires.
        QTest::newRow("voices") << std::function([](QtSpeechSynthesizer &s) { s.voiceLanguages(); });
        QTest::newRow("speaking") << std::function([](QtSpeechSynthesizer &s) {
            s.speak({QStringLiteral("Hi"), {}, 0.5});
        });
    }
    void engineStartsOnFirstUse()
    {
        QFETCH(std::function<void(QtSpeechSynthesizer &)>, firstUse);
        QtSpeechSynthesizer synthesizer({QStringLiteral("scripted")});
        synthesizer.setEndHandler([](UtteranceEnd) {});
        // Stopping and asking for the state must work with no engine and must not start one.
        synthesizer.stopImmediately();
        QVERIFY(!synthesizer.isSpeaking());
        // This also relies on the engines of earlier tests having cleared the pointer when they
        // went away.
        QCOMPARE(ScriptedSpeechEngine::instance, nullptr);
        firstUse(synthesizer);
        QVERIFY(ScriptedSpeechEngine::instance != nullptr);
        QCOMPARE(synthesizer.engineName(), QStringLiteral("scripted"));
    }

    void withoutAnEngineSpeakingOnlyLogsAndEnds()
    {
        QtSpeechSynthesizer synthesizer({QStringLiteral("no-such-engine")});
        QList<UtteranceEnd> ends;
        synthesizer.setEndHandler([&](UtteranceEnd end) { ends.append(end); });

        QCOMPARE(synthesizer.engineName(), QString());
        QVERIFY(synthesizer.voiceLanguages().isEmpty());

        QTest::ignoreMessage(QtInfoMsg, "Text-to-speech: no speech engine could be started, nothing is spoken.");
        synthesizer.speak({QStringLiteral("Hello"), QStringLiteral("en-US"), 0.5});
        // The utterance is not pending even for a moment, although its end may still be on its
        // way.
        QVERIFY(!synthesizer.isSpeaking());
        synthesizer.stopImmediately();
        // The failed end is expected despite the stop just before, unlike an utterance stopped on
        // a working engine.
        QTRY_COMPARE(ends, QList<UtteranceEnd>{UtteranceEnd::failed});
    }

    // The installed engines, whatever the machine's sound hardware.
    void installedEngineGivesWellFormedVoiceTags()
    {
        QtSpeechSynthesizer synthesizer;
        const QStringList tags = synthesizer.voiceLanguages();
        // A machine may have no engine at all; then an empty list is accepted and the loop below
        // checks nothing.
        if (!synthesizer.engineName().isEmpty())
            QVERIFY2(!tags.isEmpty(), qPrintable(synthesizer.engineName()));
        // Language, then an optional four-letter script, then an optional region of two capitals
        // or three digits: sr-Latn-RS matches, en_US does not.
        static const QRegularExpression shape(QStringLiteral("^[a-z]{2,3}(-[A-Z][a-z]{3})?(-([A-Z]{2}|[0-9]{3}))?$"));
        for (const QString &tag : tags)
            QVERIFY2(shape.match(tag).hasMatch(), qPrintable(tag));
    }

    void installedEngineEndsEveryUtteranceOnce()
    {
        QtSpeechSynthesizer synthesizer;
        QList<UtteranceEnd> ends;
        synthesizer.setEndHandler([&](UtteranceEnd end) { ends.append(end); });

        // Without a sound device the engine fails; with one it speaks. Either way each ends once.
        synthesizer.speak({QStringLiteral("Hi."), QStringLiteral("en-US"), 0.5});
        synthesizer.speak({QStringLiteral("Bye."), QStringLiteral("en-US"), 0.5});
        // Real speech takes real time, so the wait is longer than QTest's usual five seconds.
        QTRY_COMPARE_WITH_TIMEOUT(ends.size(), 2, 15000);
        QVERIFY(!synthesizer.isSpeaking());
    }
};

// Needs no display, but still provides the application object and event loop that the retrying
// compares depend on.
QTEST_GUILESS_MAIN(QtSpeechSynthesizerTest)
#include "tst_QtSpeechSynthesizer.moc"
