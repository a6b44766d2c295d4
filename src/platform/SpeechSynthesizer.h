#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The speech output of the platform: installed voices, a queue of utterances, and a report
// for each utterance that ends on its own.
class SpeechSynthesizer {
public:
    // What to say, in which voice and how fast.
    struct Utterance {
        QString text;
        // Language tag of the voice ("en-US"); an empty or unknown tag uses the default voice.
        QString voiceLanguage;
        // 0 is the slowest, 1 the fastest; 0.5 is the engine's normal pace.
        double rate = 0.5;
    };

    // How an utterance that was not stopped came to an end.
    enum class UtteranceEnd {
        spokenToEnd,
        failed, // the engine could not speak it; the synthesizer has logged why
    };
    using EndHandler = std::function<void(UtteranceEnd)>;

    virtual ~SpeechSynthesizer() = default;

    // Language tags of the installed voices ("en-US"), in the engine's order, one per voice.
    virtual QStringList voiceLanguages() const = 0;

    // Queues the utterance; it starts when the earlier ones have ended.
    virtual void speak(const Utterance &utterance) = 0;

    // True while an utterance is playing or waiting in the queue.
    virtual bool isSpeaking() const = 0;

    // Cuts the current utterance off at once and drops the queued ones. Stopped utterances
    // are never reported to the end handler.
    virtual void stopImmediately() = 0;

    // Receives one call per utterance that ends without being stopped. May be called on any
    // thread the engine uses.
    virtual void setEndHandler(EndHandler handler) = 0;
};
