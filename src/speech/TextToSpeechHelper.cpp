/*
 * Hands each text to the synthesizer with a voice tag picked from its detected language, and turns
 * the engine's end reports into a callback and a notification. The end report arrives later,
 * possibly on another thread, which is why the callback is guarded by a mutex.
 */
#include "speech/TextToSpeechHelper.h"

TextToSpeechHelper::TextToSpeechHelper(std::shared_ptr<SpeechSynthesizer> synthesizer,
                                       std::shared_ptr<const LanguageIdentifier> identifier,
                                       NotificationCenter &notifications)
    : m_synthesizer(std::move(synthesizer))
    , m_identifier(std::move(identifier))
    , m_notifications(notifications)
{
    m_synthesizer->setEndHandler([this](SpeechSynthesizer::UtteranceEnd end) { utteranceEnded(end); });
}

TextToSpeechHelper::~TextToSpeechHelper()
{
    // The handler captures this, and the shared synthesizer may outlive the helper, so the handler
    // is taken off before the members go.
    m_synthesizer->setEndHandler(nullptr);
}

void TextToSpeechHelper::speak(const QString &text)
{
    if (text.isEmpty())
        return;
    const QString language = m_identifier->dominantLanguage(text).value_or(fallbackLanguage);
    m_synthesizer->speak({text, voiceLanguage(language), speechRate});
}

void TextToSpeechHelper::stop()
{
    if (m_synthesizer->isSpeaking())
        m_synthesizer->stopImmediately();
    m_notifications.post(finishedNotification);
}

void TextToSpeechHelper::setDidFinishSpeaking(std::function<void()> callback)
{
    const std::lock_guard lock(m_callbackMutex);
    m_didFinishSpeaking = std::move(callback);
}

QString TextToSpeechHelper::voiceLanguage(const QString &languageCode) const
{
    const QStringList tags = m_synthesizer->voiceLanguages();
    if (tags.contains(languageCode))
        return languageCode;
    for (const QString &tag : tags) {
        // The engine's order decides between regions: with the tags "en-GB" and "en-US", the code
        // "en" gives "en-GB".
        if (tag.startsWith(languageCode))
            return tag;
    }
    return fallbackVoiceLanguage;
}

void TextToSpeechHelper::utteranceEnded(SpeechSynthesizer::UtteranceEnd end)
{
    // A text the engine could not read was not read to its end, but the reading is over all the
    // same: the panel must stop showing it, so only the notification goes out.
    if (end == SpeechSynthesizer::UtteranceEnd::spokenToEnd) {
        std::function<void()> callback;
        {
            const std::lock_guard lock(m_callbackMutex);
            // Copied under the lock but run outside it: a callback that calls setDidFinishSpeaking
            // would otherwise lock the same non-recursive mutex twice.
            callback = m_didFinishSpeaking;
        }
        if (callback)
            callback();
    }
    m_notifications.post(finishedNotification);
}
