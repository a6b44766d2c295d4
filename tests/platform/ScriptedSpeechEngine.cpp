/*
 * A speech engine moved along by hand: say() and stop() record their arguments, and every later
 * change of state goes through setState(), which signals just the real ones. The plugin at the end
 * builds an engine when Qt asks for one, and the engine publishes itself in the static instance
 * pointer, so a test can reach the object that Qt created. Without a timer of its own, speech goes
 * on until finish(), settle(), stop() or fail() ends it.
 */
#include "ScriptedSpeechEngine.h"

#include <QTimer>

ScriptedSpeechEngine::ScriptedSpeechEngine(QObject *parent)
    : QTextToSpeechEngine(parent)
    , m_locales{QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::Turkish, QLocale::Turkey),
                QLocale(QLocale::English, QLocale::UnitedKingdom)}
{
    m_voices = {
        createVoice(QStringLiteral("Ava"), m_locales[0], QVoice::Female, QVoice::Adult, {}),
        createVoice(QStringLiteral("Sam"), m_locales[0], QVoice::Male, QVoice::Adult, {}),
        createVoice(QStringLiteral("Yelda"), m_locales[1], QVoice::Female, QVoice::Adult, {}),
        createVoice(QStringLiteral("Kate"), m_locales[2], QVoice::Female, QVoice::Adult, {}),
    };
    m_locale = m_locales[0];
    m_voice = m_voices[1]; // the engine's own default is deliberately not the first voice
    instance = this;
}

ScriptedSpeechEngine::~ScriptedSpeechEngine()
{
    // A newer engine may have taken over the pointer, and clearing it then would lose the live
    // one.
    if (instance == this)
        instance = nullptr;
}

QList<QVoice> ScriptedSpeechEngine::availableVoices() const
{
    QList<QVoice> voices;
    for (const QVoice &voice : m_voices) {
        if (voice.locale() == m_locale)
            voices.append(voice);
    }
    return voices;
}

void ScriptedSpeechEngine::say(const QString &text)
{
    // Recorded before the failure check, so an utterance that is going to fail is listed too.
    said.append({text, m_voice.name(), m_rate});
    if (failSaysWith.isEmpty()) {
        setState(QTextToSpeech::Speaking);
        return;
    }
    // The zero timer fires from the event loop, and with this as its context it is dropped if the
    // engine is destroyed first.
    QTimer::singleShot(0, this, [this] {
        fail(failSaysWith);
        // The state is already Error, so this emits errorOccurred again but no second
        // stateChanged.
        fail(QStringLiteral("a second error about the same utterance"));
    });
}

void ScriptedSpeechEngine::stop(QTextToSpeech::BoundaryHint boundaryHint)
{
    stops.append(boundaryHint);
    if (!stopsSettleLater)
        setState(QTextToSpeech::Ready);
}

bool ScriptedSpeechEngine::setRate(double rate)
{
    m_rate = rate;
    return true;
}

bool ScriptedSpeechEngine::setLocale(const QLocale &locale)
{
    if (!m_locales.contains(locale))
        return false;
    m_locale = locale;
    return true;
}

bool ScriptedSpeechEngine::setVoice(const QVoice &voice)
{
    if (!m_voices.contains(voice))
        return false;
    m_voice = voice;
    return true;
}

void ScriptedSpeechEngine::fail(const QString &message)
{
    // Stored before the signal, so a slot that asks errorReason() or errorString() gets this
    // error.
    m_errorReason = QTextToSpeech::ErrorReason::Playback;
    m_errorString = message;
    emit errorOccurred(m_errorReason, message);
    setState(QTextToSpeech::Error);
}

void ScriptedSpeechEngine::setState(QTextToSpeech::State state)
{
    if (state == m_state)
        return;
    // Set before the signal, because a slot may call state() or say() straight away.
    m_state = state;
    emit stateChanged(state);
}

QTextToSpeechEngine *ScriptedSpeechEnginePlugin::createTextToSpeechEngine(const QVariantMap &, QObject *parent,
                                                                          QString *) const
{
    return new ScriptedSpeechEngine(parent);
}
