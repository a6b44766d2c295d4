#pragma once

#include "platform/SpeechSynthesizer.h"

#include <QList>

// A synthesizer the test drives by hand: it records what it is asked to say and ends the
// current utterance when told to.
class FakeSpeechSynthesizer final : public SpeechSynthesizer {
public:
    explicit FakeSpeechSynthesizer(QStringList voiceTags = {});

    QStringList voiceLanguages() const override { return voiceTags; }
    void speak(const Utterance &utterance) override;
    bool isSpeaking() const override { return !queue.isEmpty(); }
    void stopImmediately() override;
    void setEndHandler(EndHandler handler) override { endHandler = std::move(handler); }

    // Ends the utterance at the head of the queue the way an engine would.
    void finishCurrent(UtteranceEnd end = UtteranceEnd::spokenToEnd);

    QStringList voiceTags;
    QList<Utterance> spoken; // every utterance handed over, in order
    QList<Utterance> queue; // those not yet ended or stopped
    int stopCount = 0;
    EndHandler endHandler;
};
