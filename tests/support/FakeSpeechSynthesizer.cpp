/*
 * Keeps a queue that the test advances: finishing one utterance reports its end to the handler,
 * while stopping empties the queue and reports nothing.
 */
#include "FakeSpeechSynthesizer.h"

FakeSpeechSynthesizer::FakeSpeechSynthesizer(QStringList voiceTags)
    : voiceTags(std::move(voiceTags))
{
}

void FakeSpeechSynthesizer::speak(const Utterance &utterance)
{
    spoken.append(utterance);
    queue.append(utterance);
}

void FakeSpeechSynthesizer::stopImmediately()
{
    ++stopCount;
    queue.clear();
}

void FakeSpeechSynthesizer::finishCurrent(UtteranceEnd end)
{
    if (queue.isEmpty())
        return;
    // Removed before the handler runs, so isSpeaking() no longer counts it there.
    queue.removeFirst();
    if (endHandler)
        endHandler(end);
}
