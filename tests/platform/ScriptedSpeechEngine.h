#pragma once

#include <QList>
#include <QLocale>
#include <QObject>
#include <QTextToSpeechEngine>
#include <QTextToSpeechPlugin>
#include <QVoice>

// A Qt TextToSpeech engine, registered as "scripted", that makes no sound: it records what it is
// told and changes state only when the test says so, so the synthesizer's queue can be driven
// step by step.
class ScriptedSpeechEngine final : public QTextToSpeechEngine {
    Q_OBJECT
public:
    struct Said {
        QString text;
        QString voiceName;
        double rate = 0;
    };

    static inline ScriptedSpeechEngine *instance = nullptr;

    explicit ScriptedSpeechEngine(QObject *parent);
    ~ScriptedSpeechEngine() override;

    // Test controls.
    void finish() { setState(QTextToSpeech::Ready); }
    // Reports an error as Qt's engines do: errorOccurred, then the error state if not in it yet.
    void fail(const QString &message);
    // When set, stop() leaves the engine speaking until settle() is called, as an engine that
    // winds down in the background does.
    bool stopsSettleLater = false;
    void settle() { setState(QTextToSpeech::Ready); }

    // When set, every say() fails like an engine without a sound device: two errors in a row,
    // after say() has returned, and the engine stays in its error state.
    QString failSaysWith;

    QList<Said> said;
    QList<QTextToSpeech::BoundaryHint> stops;

    QList<QLocale> availableLocales() const override { return m_locales; }
    QList<QVoice> availableVoices() const override;
    void say(const QString &text) override;
    void stop(QTextToSpeech::BoundaryHint boundaryHint) override;
    void pause(QTextToSpeech::BoundaryHint) override {}
    void resume() override {}
    double rate() const override { return m_rate; }
    bool setRate(double rate) override;
    double pitch() const override { return 0; }
    bool setPitch(double) override { return true; }
    QLocale locale() const override { return m_locale; }
    bool setLocale(const QLocale &locale) override;
    double volume() const override { return 1; }
    bool setVolume(double) override { return true; }
    QVoice voice() const override { return m_voice; }
    bool setVoice(const QVoice &voice) override;
    QTextToSpeech::State state() const override { return m_state; }
    QTextToSpeech::ErrorReason errorReason() const override { return m_errorReason; }
    QString errorString() const override { return m_errorString; }

private:
    void setState(QTextToSpeech::State state);

    QList<QLocale> m_locales;
    QList<QVoice> m_voices;
    QLocale m_locale;
    QVoice m_voice;
    double m_rate = 0;
    QTextToSpeech::State m_state = QTextToSpeech::Ready;
    QTextToSpeech::ErrorReason m_errorReason = QTextToSpeech::ErrorReason::NoError;
    QString m_errorString;
};

class ScriptedSpeechEnginePlugin final : public QObject, public QTextToSpeechPlugin {
    Q_OBJECT
    Q_INTERFACES(QTextToSpeechPlugin)
    Q_PLUGIN_METADATA(IID "org.qt-project.qt.speech.tts.plugin/6.0" FILE "ScriptedSpeechEngine.json")
public:
    QTextToSpeechEngine *createTextToSpeechEngine(const QVariantMap &parameters, QObject *parent,
                                                  QString *errorString) const override;
};
