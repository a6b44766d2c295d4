#pragma once

#include "platform/SpeechSynthesizer.h"

#include <QList>
#include <QLocale>
#include <QObject>
#include <QTextToSpeech>
#include <QVoice>

// The speech synthesizer on Qt TextToSpeech. Takes the first engine of the preference list that
// starts (speech-dispatcher when the desktop session runs it, flite otherwise), on first use: a
// synthesizer that is never asked to speak or for its voices starts none. Qt's engines say one
// text at a time, so the queue lives here.
class QtSpeechSynthesizer final : public QObject, public SpeechSynthesizer {
    Q_OBJECT
public:
    static QStringList defaultEnginePreference();

    explicit QtSpeechSynthesizer(const QStringList &enginePreference = defaultEnginePreference(),
                                 QObject *parent = nullptr);
    ~QtSpeechSynthesizer() override;

    // The engine in use, or empty when none could start.
    QString engineName() const;

    // "en-US" style tag of a voice's locale: language, the script only where it is not the usual
    // one for that language and territory, then the territory.
    static QString languageTag(const QLocale &locale);

    QStringList voiceLanguages() const override;
    void speak(const Utterance &utterance) override;
    bool isSpeaking() const override;
    void stopImmediately() override;
    void setEndHandler(EndHandler handler) override;

private:
    void ensureEngine();
    void startEngine(const QStringList &enginePreference);
    void collectVoices();
    void startNextIfIdle();
    void applyVoice(const QString &tag);
    void engineStateChanged(QTextToSpeech::State state);
    void engineFailed(const QString &message);
    void endActive(UtteranceEnd end);

    const QStringList m_enginePreference;
    bool m_engineTried = false;
    QTextToSpeech *m_engine = nullptr;
    QLocale m_defaultLocale;
    QVoice m_defaultVoice;
    QList<QVoice> m_voices;
    QStringList m_voiceTags;

    QList<Utterance> m_queue;
    bool m_active = false; // an utterance has been handed to the engine and has not ended
    bool m_activeStarted = false; // the engine has reported speaking it
    quint64 m_activeSerial = 0; // tells a late report about an earlier utterance from one about this
    bool m_failureReported = false;
    EndHandler m_endHandler;
};
