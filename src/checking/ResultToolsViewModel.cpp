#include "checking/ResultToolsViewModel.h"

#include "text/Graphemes.h"

#include "speech/TextToSpeechHelper.h"
#include "platform/AnalyticsSink.h"
#include "platform/Clipboard.h"
#include "platform/NotificationCenter.h"

#include <QMetaObject>
#include <QPointer>

namespace {

// The labels on the tiles; also the tools' process names and the logged "tool" values. They are
// keys of the string table: the screens show them translated, the log and the history keep them.
const QString copyLabel = QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Copy"));
const QString shareLabel = QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Share"));
const QString textToSpeechLabel = QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Text-to-Speech"));
const QString translateLabel = QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Translate"));
const QString changeStyleLabel = QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Change Style"));
const QString changeToneLabel = QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Change Tone"));
const QString summarizeLabel = QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Summarize"));
const QString expandLabel = QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Expand"));
const QString rewriteLabel = QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Rewrite"));
const QString readabilityAnalysisLabel = QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Readability Analysis"));
const QString sentimentAnalysisLabel = QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Sentiment Analysis"));

} // namespace

ResultToolsViewModel::ResultToolsViewModel(bool isRunning, Clipboard &clipboard, AnalyticsSink &analytics,
                                           TextToSpeechHelper &speech, NotificationCenter &notifications,
                                           QObject *parent)
    : QObject(parent)
    , m_clipboard(clipboard)
    , m_analytics(analytics)
    , m_speech(speech)
    , m_isRunning(isRunning)
{
    // The reading ends by itself: the report may come from the engine's thread, and this panel
    // may be gone by the time it arrives.
    QPointer<ResultToolsViewModel> self(this);
    m_speech.setDidFinishSpeaking([self] {
        QMetaObject::invokeMethod(
            self, [self] {
                if (self)
                    self->setIsSpeaking(false);
            },
            Qt::QueuedConnection);
    });
    // Posted after a natural end and after every stop.
    connect(&notifications, &NotificationCenter::posted, this, [this](const QString &name) {
        if (name == TextToSpeechHelper::finishedNotification)
            setIsSpeaking(false);
    });
}

const QStringList &ResultToolsViewModel::langs()
{
    static const QStringList list{
        QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Arabic (Saudi Arabia)")), QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Catalan")), QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Czech")),
        QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Danish")), QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "German (Germany)")), QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Greek")),
        QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "English (Australia)")), QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "English (Canada)")), QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "English (UK)")),
        QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "English (US)")), QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Spanish (Spain)")), QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Spanish (Mexico)")),
        QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Finnish")), QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "French (Canada)")), QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "French (France)")),
        QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Hebrew")), QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Hindi")), QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Croatian")),
        QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Hungarian")), QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Indonesian")), QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Italian")),
        QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Japanese")), QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Korean")), QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Malay")),
        QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Dutch (Netherlands)")), QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Norwegian")), QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Polish")),
        QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Portuguese (Brazil)")), QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Portuguese (Portugal)")), QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Romanian")),
        QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Russian")), QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Slovak")), QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Swedish")),
        QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Thai")), QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Turkish")), QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Ukrainian")),
        QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Vietnamese")), QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Chinese (Simplified)")), QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Chinese (Traditional)")),
    };
    return list;
}

const QStringList &ResultToolsViewModel::styles()
{
    static const QStringList list{
        QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Academic")), QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Business")),     QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Casual")),
        QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Creative")), QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Formal")),       QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Informative")),
        QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Journalistic")), QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Poetic")),   QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Technical")),
        QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Persuasive")),
    };
    return list;
}

const QStringList &ResultToolsViewModel::tones()
{
    static const QStringList list{
        QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Professional")),  QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Friendly")), QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Confident")),
        QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Empathetic")),    QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Enthusiastic")), QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Neutral")),
        QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Authoritative")), QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Humorous")), QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Inspirational")),
        QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Respectful")),
    };
    return list;
}

void ResultToolsViewModel::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    emit textChanged();
}

void ResultToolsViewModel::setIsRunning(bool isRunning)
{
    if (isRunning == m_isRunning)
        return;
    m_isRunning = isRunning;
    emit isRunningChanged();
}

void ResultToolsViewModel::setIsSpeaking(bool speaking)
{
    if (speaking == m_isSpeaking)
        return;
    m_isSpeaking = speaking;
    emit isSpeakingChanged();
}

void ResultToolsViewModel::setShowCopyAlert(bool show)
{
    if (show == m_showCopyAlert)
        return;
    m_showCopyAlert = show;
    emit showCopyAlertChanged();
}

void ResultToolsViewModel::setShowExpandAlert(bool show)
{
    if (show == m_showExpandAlert)
        return;
    m_showExpandAlert = show;
    emit showExpandAlertChanged();
}

void ResultToolsViewModel::setShowShareSheet(bool show)
{
    if (show == m_showShareSheet)
        return;
    m_showShareSheet = show;
    emit showShareSheetChanged();
}

void ResultToolsViewModel::setModelUnavailableReason(const QString &reason)
{
    if (reason == m_modelUnavailableReason)
        return;
    m_modelUnavailableReason = reason;
    emit modelUnavailableReasonChanged();
}

void ResultToolsViewModel::setReturnResult(ReturnResult returnResult)
{
    m_returnResult = std::move(returnResult);
}

bool ResultToolsViewModel::acceptTap(const QString &label)
{
    if (m_isRunning)
        return false;
    m_analytics.logEvent(tappedEvent, {{toolParameter, label}});
    return true;
}

void ResultToolsViewModel::copyTapped()
{
    if (acceptTap(copyLabel))
        copyText();
}

void ResultToolsViewModel::shareTapped()
{
    if (acceptTap(shareLabel))
        setShowShareSheet(true);
}

void ResultToolsViewModel::textToSpeechTapped()
{
    if (acceptTap(textToSpeechLabel))
        toggleSpeech();
}

void ResultToolsViewModel::translateTapped()
{
    acceptTap(translateLabel);
}

void ResultToolsViewModel::changeStyleTapped()
{
    acceptTap(changeStyleLabel);
}

void ResultToolsViewModel::changeToneTapped()
{
    acceptTap(changeToneLabel);
}

void ResultToolsViewModel::summarizeTapped()
{
    if (acceptTap(summarizeLabel))
        requestSummary();
}

void ResultToolsViewModel::expandTapped()
{
    if (acceptTap(expandLabel))
        requestExpansion();
}

void ResultToolsViewModel::rewriteTapped()
{
    if (acceptTap(rewriteLabel))
        requestRewrite();
}

void ResultToolsViewModel::readabilityAnalysisTapped()
{
    if (acceptTap(readabilityAnalysisLabel))
        requestReadabilityAnalysis();
}

void ResultToolsViewModel::sentimentAnalysisTapped()
{
    if (acceptTap(sentimentAnalysisLabel))
        requestSentimentAnalysis();
}

void ResultToolsViewModel::copyText()
{
    m_clipboard.setText(m_text);
    setShowCopyAlert(true);
}

void ResultToolsViewModel::toggleSpeech()
{
    // The flag is inverted before the speech output is told, so the "finished" notification a
    // stop posts always lands after it: once stopped, the panel shows that nothing is read.
    const bool wasSpeaking = m_isSpeaking;
    // An empty text is never read, so the panel must not claim it is.
    if (!wasSpeaking && m_text.isEmpty())
        return;
    setIsSpeaking(!wasSpeaking);
    if (wasSpeaking)
        m_speech.stop();
    else
        m_speech.speak(m_text);
}

void ResultToolsViewModel::stopSpeaking()
{
    setIsSpeaking(false);
    m_speech.stop();
}

void ResultToolsViewModel::sendRequest(OpenAiAssistants tool, const QString &process, const QString &parameterKey,
                                       const QString &parameter)
{
    if (!m_modelUnavailableReason.isEmpty())
        return; // the tiles are off; a request that slipped through goes nowhere
    ResultToolResponseModel request{tool, {}, process, parameter, process};
    if (!parameterKey.isEmpty())
        request.content.insert(parameterKey, parameter);
    request.content.insert(QStringLiteral("text"), m_text);
    if (m_returnResult)
        m_returnResult(request);
}

void ResultToolsViewModel::requestTranslation(const QString &language)
{
    sendRequest(OpenAiAssistants::translator, translateLabel, QStringLiteral("language"), language);
}

void ResultToolsViewModel::requestStyleChange(const QString &style)
{
    sendRequest(OpenAiAssistants::changeStyle, changeStyleLabel, QStringLiteral("style"), style);
}

void ResultToolsViewModel::requestToneChange(const QString &tone)
{
    sendRequest(OpenAiAssistants::changeTone, changeToneLabel, QStringLiteral("tone"), tone);
}

void ResultToolsViewModel::requestSummary()
{
    sendRequest(OpenAiAssistants::summarize, summarizeLabel, {}, {});
}

void ResultToolsViewModel::requestExpansion()
{
    if (Graphemes::count(m_text) > expansionLimit) {
        setShowExpandAlert(true);
        return;
    }
    sendRequest(OpenAiAssistants::expand, expandLabel, {}, {});
}

void ResultToolsViewModel::requestRewrite()
{
    sendRequest(OpenAiAssistants::rewrite, rewriteLabel, {}, {});
}

void ResultToolsViewModel::requestReadabilityAnalysis()
{
    sendRequest(OpenAiAssistants::readabilityAnalysis, readabilityAnalysisLabel, {}, {});
}

void ResultToolsViewModel::requestSentimentAnalysis()
{
    sendRequest(OpenAiAssistants::sentimentAnalysis, sentimentAnalysisLabel, {}, {});
}
