#include "checking/ResultToolsViewModel.h"

#include "checking/ResultToolCatalogue.h"

#include "text/Graphemes.h"

#include "speech/TextToSpeechHelper.h"
#include "platform/AnalyticsSink.h"
#include "platform/Clipboard.h"
#include "platform/NotificationCenter.h"

#include <QMetaObject>
#include <QPointer>

ResultToolsViewModel::ResultToolsViewModel(bool isRunning, Clipboard &clipboard, AnalyticsSink &analytics,
                                           TextToSpeechHelper &speech, NotificationCenter &notifications,
                                           QObject *parent)
    : QObject(parent)
    , m_clipboard(clipboard)
    , m_analytics(analytics)
    , m_speech(speech)
    , m_tools(new ResultToolList(this))
    , m_isRunning(isRunning)
{
    connect(&m_copyAlert, &Presentation::isPresentedChanged, this, &ResultToolsViewModel::showCopyAlertChanged);
    connect(&m_expandAlert, &Presentation::isPresentedChanged, this, &ResultToolsViewModel::showExpandAlertChanged);
    connect(&m_shareSheet, &Presentation::isPresentedChanged, this, &ResultToolsViewModel::showShareSheetChanged);
    // The reading ends by itself: the report may come from the engine's thread, and this panel
    // may be gone by the time it arrives.
    QPointer<ResultToolsViewModel> self(this);
    m_speech.setDidFinishSpeaking([self] {
        QMetaObject::invokeMethod(
            self,
            [self] {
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

bool ResultToolsViewModel::tap(const QString &id)
{
    const ResultTool *tool = ResultToolCatalogue::find(id);
    // A tile that ignores the tap sends nothing either.
    if (!tool || m_isRunning)
        return false;
    m_analytics.logEvent(tappedEvent, {{toolParameter, tool->title}});
    // A tool with options waits for the choice, which the panel passes to run().
    if (tool->options.isEmpty())
        run(id);
    return true;
}

bool ResultToolsViewModel::run(const QString &id, const QString &option)
{
    const ResultTool *tool = ResultToolCatalogue::find(id);
    if (!tool)
        return false;
    if (tool->options.isEmpty() ? !option.isEmpty() : !tool->options.contains(option))
        return false;

    if (const OpenAiAssistants *assistant = tool->assistant()) {
        if (*assistant == OpenAiAssistants::expand && Graphemes::count(m_text) > expansionLimit) {
            setShowExpandAlert(true);
            return true;
        }
        sendRequest(*tool, option);
        return true;
    }
    switch (std::get<LocalToolAction>(tool->action)) {
    case LocalToolAction::copy:
        copyText();
        break;
    case LocalToolAction::share:
        setShowShareSheet(true);
        break;
    case LocalToolAction::textToSpeech:
        toggleSpeech();
        break;
    }
    return true;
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

void ResultToolsViewModel::sendRequest(const ResultTool &tool, const QString &option)
{
    if (!m_modelUnavailableReason.isEmpty())
        return; // the tiles are off; a request that slipped through goes nowhere
    // The title key names the step and the popup, untranslated.
    ResultToolResponseModel request{*tool.assistant(), {}, tool.title, option, tool.title};
    if (const QString key = tool.optionKey(); !key.isEmpty())
        request.content.insert(key, option);
    request.content.insert(QStringLiteral("text"), m_text);
    if (m_returnResult)
        m_returnResult(request);
}
