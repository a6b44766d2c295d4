#include "platform/QtSpeechSynthesizer.h"
#include "platform/LogCategories.h"

#include <QDebug>
#include <QTimer>

#include <algorithm>

QStringList QtSpeechSynthesizer::defaultEnginePreference()
{
    return {QStringLiteral("speechd"), QStringLiteral("flite")};
}

QtSpeechSynthesizer::QtSpeechSynthesizer(const QStringList &enginePreference, QObject *parent)
    : QObject(parent)
    , m_enginePreference(enginePreference)
{
}

// Starting an engine connects to the speech and audio servers (which may write to the console),
// so it waits until something is to be said or the voices are asked for.
void QtSpeechSynthesizer::ensureEngine()
{
    if (m_engineTried)
        return;
    m_engineTried = true;
    startEngine(m_enginePreference);
    if (m_engine == nullptr)
        return;
    m_defaultLocale = m_engine->locale();
    m_defaultVoice = m_engine->voice();
    collectVoices();
    connect(m_engine, &QTextToSpeech::stateChanged, this, &QtSpeechSynthesizer::engineStateChanged);
    // Errors come as errorOccurred: an engine already in its error state reports the next failure
    // without a state change.
    connect(m_engine, &QTextToSpeech::errorOccurred, this,
            [this](QTextToSpeech::ErrorReason, const QString &message) { engineFailed(message); });
}

QtSpeechSynthesizer::~QtSpeechSynthesizer()
{
    // Nothing may be reported while the object is half gone.
    m_endHandler = nullptr;
    if (m_engine != nullptr)
        m_engine->disconnect(this);
}

void QtSpeechSynthesizer::startEngine(const QStringList &enginePreference)
{
    const QStringList installed = QTextToSpeech::availableEngines();
    for (const QString &name : enginePreference) {
        if (!installed.contains(name))
            continue;
        auto *engine = new QTextToSpeech(name, this);
        // A playback error at start only means there is no audio sink yet; the engine itself runs.
        const bool started
            = engine->state() != QTextToSpeech::Error || engine->errorReason() == QTextToSpeech::ErrorReason::Playback;
        if (started) {
            m_engine = engine;
            return;
        }
        delete engine;
    }
}

// Qt lists the voices of the current locale only, so walk every locale once and restore the
// engine's own choice afterwards.
void QtSpeechSynthesizer::collectVoices()
{
    for (const QLocale &locale : m_engine->availableLocales()) {
        m_engine->setLocale(locale);
        for (const QVoice &voice : m_engine->availableVoices()) {
            if (std::any_of(m_voices.cbegin(), m_voices.cend(), [&](const QVoice &known) { return known == voice; }))
                continue;
            m_voices.append(voice);
            m_voiceTags.append(languageTag(voice.locale()));
        }
    }
    m_engine->setLocale(m_defaultLocale);
    m_engine->setVoice(m_defaultVoice);
}

QString QtSpeechSynthesizer::engineName() const
{
    const_cast<QtSpeechSynthesizer *>(this)->ensureEngine();
    return m_engine != nullptr ? m_engine->engine() : QString();
}

QString QtSpeechSynthesizer::languageTag(const QLocale &locale)
{
    const QLocale::Language language = locale.language();
    if (language == QLocale::AnyLanguage || language == QLocale::C)
        return QStringLiteral("und");

    QString tag = QLocale::languageToCode(language);
    const QLocale::Territory territory = locale.territory();
    const QLocale::Script script = locale.script();
    if (script != QLocale::AnyScript && script != QLocale(language, territory).script())
        tag += QLatin1Char('-') + QLocale::scriptToCode(script);
    if (territory != QLocale::AnyTerritory)
        tag += QLatin1Char('-') + QLocale::territoryToCode(territory);
    return tag;
}

QStringList QtSpeechSynthesizer::voiceLanguages() const
{
    const_cast<QtSpeechSynthesizer *>(this)->ensureEngine();
    return m_voiceTags;
}

void QtSpeechSynthesizer::speak(const Utterance &utterance)
{
    ensureEngine();
    if (m_engine == nullptr) {
        qCInfo(lcSpeech).noquote() << "Text-to-speech: no speech engine could be started, nothing is spoken.";
        // Report the failure as an engine would, after the caller has returned.
        QTimer::singleShot(0, this, [this] {
            if (const EndHandler handler = m_endHandler)
                handler(UtteranceEnd::failed);
        });
        return;
    }
    m_queue.append(utterance);
    startNextIfIdle();
}

bool QtSpeechSynthesizer::isSpeaking() const
{
    return m_active || !m_queue.isEmpty();
}

void QtSpeechSynthesizer::stopImmediately()
{
    m_queue.clear();
    // Forget the utterance before telling the engine, so its state change is not taken for an end.
    m_active = false;
    m_activeStarted = false;
    if (m_engine != nullptr)
        m_engine->stop(QTextToSpeech::BoundaryHint::Immediate);
}

void QtSpeechSynthesizer::setEndHandler(EndHandler handler)
{
    m_endHandler = std::move(handler);
}

void QtSpeechSynthesizer::startNextIfIdle()
{
    if (m_active || m_queue.isEmpty())
        return;
    // A stopped utterance is still winding down; its state change brings us back here.
    const QTextToSpeech::State state = m_engine->state();
    if (state == QTextToSpeech::Speaking || state == QTextToSpeech::Paused)
        return;

    const Utterance next = m_queue.takeFirst();
    applyVoice(next.voiceLanguage);
    m_engine->setRate(std::clamp(next.rate * 2.0 - 1.0, -1.0, 1.0));
    m_active = true;
    m_activeStarted = false;
    m_failureReported = false;
    ++m_activeSerial;
    m_engine->say(next.text);
}

void QtSpeechSynthesizer::applyVoice(const QString &tag)
{
    const qsizetype index = tag.isEmpty() ? -1 : m_voiceTags.indexOf(tag);
    if (index < 0) {
        m_engine->setLocale(m_defaultLocale);
        m_engine->setVoice(m_defaultVoice);
        return;
    }
    const QVoice &voice = m_voices.at(index);
    m_engine->setLocale(voice.locale());
    m_engine->setVoice(voice);
}

void QtSpeechSynthesizer::engineStateChanged(QTextToSpeech::State state)
{
    switch (state) {
    case QTextToSpeech::Speaking:
        if (m_active)
            m_activeStarted = true;
        break;
    case QTextToSpeech::Ready:
        // After an error the engine may fall back to ready; that utterance ends as failed.
        if (m_active && m_activeStarted && !m_failureReported)
            endActive(UtteranceEnd::spokenToEnd);
        break;
    case QTextToSpeech::Error: // reported through errorOccurred
    case QTextToSpeech::Paused:
        break;
    }
    startNextIfIdle();
}

void QtSpeechSynthesizer::engineFailed(const QString &message)
{
    if (!m_active || m_failureReported)
        return;
    // One failure may arrive as several errors in a row; the utterance ends once, after all of
    // them, so none of them is taken for a failure of the next one.
    m_failureReported = true;
    qCInfo(lcSpeech).noquote() << "Text-to-speech:" << message;
    QMetaObject::invokeMethod(
        this,
        [this, serial = m_activeSerial] {
            if (!m_active || serial != m_activeSerial)
                return; // stopped meanwhile
            endActive(UtteranceEnd::failed);
            startNextIfIdle();
        },
        Qt::QueuedConnection);
}

void QtSpeechSynthesizer::endActive(UtteranceEnd end)
{
    m_active = false;
    m_activeStarted = false;
    // A copy, because the handler may replace itself.
    if (const EndHandler handler = m_endHandler)
        handler(end);
}
