#pragma once

#include "platform/LanguageIdentifier.h"
#include "platform/NotificationCenter.h"
#include "platform/SpeechSynthesizer.h"

#include <QString>

#include <functional>
#include <memory>
#include <mutex>

// Reads texts aloud in a voice that matches their language and reports when reading ends:
// "TextToSpeechHelperFinished" is posted after a text is read to its end and after every stop.
// Keeps no speaking flag of its own; the panel that shows one follows the notification.
class TextToSpeechHelper {
public:
    static inline const QString finishedNotification = QStringLiteral("TextToSpeechHelperFinished");
    // The middle of the synthesizer's 0..1 range.
    static constexpr double speechRate = 0.5;
    // The voice used when no installed voice fits the text's language.
    static inline const QString fallbackVoiceLanguage = QStringLiteral("en-US");
    // The language assumed when the text's language cannot be told.
    static inline const QString fallbackLanguage = QStringLiteral("en");

    TextToSpeechHelper(std::shared_ptr<SpeechSynthesizer> synthesizer,
                       std::shared_ptr<const LanguageIdentifier> identifier, NotificationCenter &notifications);
    ~TextToSpeechHelper();
    TextToSpeechHelper(const TextToSpeechHelper &) = delete;
    TextToSpeechHelper &operator=(const TextToSpeechHelper &) = delete;

    // Queues the text behind anything being read. An empty text is ignored.
    void speak(const QString &text);

    // Cuts the reading off at once, then posts the notification whether or not anything was
    // read. Never runs didFinishSpeaking.
    void stop();

    // Run when a text has been read to its end, on the synthesizer's thread; replaces the
    // previous callback. An empty function removes it.
    void setDidFinishSpeaking(std::function<void()> callback);

    // The voice tag for a language code: the code itself when a voice carries exactly that tag,
    // else the first voice tag that begins with the code, else "en-US".
    QString voiceLanguage(const QString &languageCode) const;

    // The language tags of the installed voices, in the engine's order.
    QStringList voiceLanguages() const { return m_synthesizer->voiceLanguages(); }

private:
    void utteranceEnded(SpeechSynthesizer::UtteranceEnd end);

    std::shared_ptr<SpeechSynthesizer> m_synthesizer;
    std::shared_ptr<const LanguageIdentifier> m_identifier;
    NotificationCenter &m_notifications;

    mutable std::mutex m_callbackMutex; // the end report may come from the engine's thread
    std::function<void()> m_didFinishSpeaking;
};
