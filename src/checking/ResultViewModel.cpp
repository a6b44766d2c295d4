#include "checking/ResultViewModel.h"

#include "checking/MainViewModel.h"

#include "assistant/OpenAIServiceProtocol.h"
#include "assistant/AssistantCall.h"
#include "checking/AssistantExchange.h"
#include "checking/SpellReviewSession.h"
#include "history/ResultHistoryManager.h"

#include <QCoreApplication>
#include <QtDebug>

namespace {

bool answersInPopup(OpenAiAssistants tool)
{
    return tool == OpenAiAssistants::readabilityAnalysis || tool == OpenAiAssistants::sentimentAnalysis;
}

// Appends an answer as the entry's new last step.
void appendStep(ResultHistoryModel &entry, const QString &text, const ResultToolResponseModel &request,
                std::optional<QList<SpellIssue>> issues)
{
    ResultHistoryStepModel step;
    step.text = text;
    step.process = request.process;
    step.subProcess = request.subProcess;
    step.issues = std::move(issues);
    entry.steps.append(step);
}

// Records an answer that arrived after its screen closed, exactly as the open screen would have.
void recordDetached(ResultHistoryModel &entry, ResultHistoryManager *history, const QString &sentText,
                    const SpellCheckResult *structured, const QString *plain,
                    const ResultToolResponseModel &request)
{
    if (structured) {
        const SpellReviewSession located(sentText, *structured);
        appendStep(entry, ResultViewModel::stripQuotes(structured->corrected), request, located.issues());
    } else {
        if (answersInPopup(request.tool))
            return; // a popup nobody can see: nothing to keep
        appendStep(entry, ResultViewModel::stripQuotes(*plain), request, std::nullopt);
    }
    if (history)
        history->update(entry);
}

} // namespace

ResultViewModel::ResultViewModel(const ResultHistoryModel &entry, OpenAIServiceProtocol &service,
                                 ResultHistoryManager &history, QObject *parent)
    : QObject(parent)
    , m_result(std::make_shared<ResultHistoryModel>(entry))
    , m_service(service)
    , m_history(&history)
{
    const int count = stepCount();
    if (count > 1)
        m_stepIndex = count - 1;
    setText(shownStepText());

    if (m_stepIndex > 0 && m_stepIndex < count) {
        const auto &step = m_result->steps.at(m_stepIndex);
        if (step.issues && !step.issues->isEmpty()) {
            const SpellCheckResult reopened{QString(), step.text, *step.issues};
            setReviewSession(new SpellReviewSession(m_result->steps.at(m_stepIndex - 1).text, reopened, this));
        }
    }
}

ResultViewModel::~ResultViewModel() = default;

void ResultViewModel::setSelectedSegment(int segment)
{
    if (segment != m_selectedSegment) {
        m_selectedSegment = segment;
        emit selectedSegmentChanged();
    }
    if (segment == 0)
        setText(m_result->orjinal);
    else
        setText(shownStepText());
}

QString ResultViewModel::shownStepText() const
{
    // An entry without steps (never made by a check) shows its checked text.
    return m_stepIndex < stepCount() ? m_result->steps.at(m_stepIndex).text : m_result->corrected;
}

void ResultViewModel::setText(const QString &text)
{
    if (text != m_text) {
        m_text = text;
        emit textChanged();
    }
    // Edits under "After" belong to the step shown; edits under "Before" are not kept.
    if (m_stepIndex < stepCount() && m_selectedSegment == 1)
        m_result->steps[m_stepIndex].text = text;
}

void ResultViewModel::setShowPopup(bool value)
{
    if (value == m_showPopup)
        return;
    m_showPopup = value;
    emit showPopupChanged();
}

void ResultViewModel::setStepIndex(int index)
{
    if (index == m_stepIndex)
        return;
    m_stepIndex = index;
    emit stepIndexChanged();
    emit currentStepChanged();
}

void ResultViewModel::setRunning(bool running)
{
    if (running == m_isRunning)
        return;
    m_isRunning = running;
    emit isRunningChanged();
}

void ResultViewModel::setReviewSession(SpellReviewSession *session)
{
    if (session == m_lastReviewSession)
        return;
    m_reviewStepIndex = m_stepIndex;
    if (m_lastReviewSession)
        m_lastReviewSession->deleteLater();
    m_lastReviewSession = session;
    emit lastReviewSessionChanged();
}

bool ResultViewModel::offersAddToDictionary() const
{
    if (!m_addToDictionary || !m_lastReviewSession || m_reviewStepIndex < 0 || m_reviewStepIndex >= stepCount())
        return false;
    return m_result->steps.at(m_reviewStepIndex).subProcess == QLatin1String(MainViewModel::offlineSubProcess);
}

void ResultViewModel::addFocusedToDictionary()
{
    if (!offersAddToDictionary())
        return;
    SpellReviewSession *session = m_lastReviewSession;
    const std::optional<SpellIssue> focused = session->focusedIssue();
    if (!focused)
        return;
    m_addToDictionary(session->originalText(), focused->original);
    for (const SpellIssue &issue : session->pendingIssues()) {
        if (issue.original == focused->original)
            session->reject(issue);
    }
}

void ResultViewModel::clearReviewSession()
{
    setReviewSession(nullptr);
}

QString ResultViewModel::currentStepTitle() const
{
    return m_stepIndex < stepCount() ? m_result->steps.at(m_stepIndex).displayTitle() : QString();
}

bool ResultViewModel::isLastStep() const
{
    return m_stepIndex + 1 == stepCount();
}

void ResultViewModel::showStep(int index)
{
    setStepIndex(index);
    setText(m_result->steps.at(index).text);
}

void ResultViewModel::previousStep()
{
    const int count = stepCount();
    if (count > 0)
        showStep((m_stepIndex + count - 1) % count);
}

void ResultViewModel::nextStep()
{
    const int count = stepCount();
    if (count > 0)
        showStep((m_stepIndex + 1) % count);
}

void ResultViewModel::runTool(const ResultToolResponseModel &request)
{
    if (m_isRunning)
        return; // the panel is disabled meanwhile; requests never overlap
    m_failure.dismiss();
    m_lastRequest = request;
    setRunning(true);
    setReviewSession(nullptr); // an open review is dropped unapplied

    const AssistantCall call = AssistantCall::forToolRequest(request.tool, request.content);
    const QString sentText = call.text;

    QPointer<ResultViewModel> self(this);
    std::shared_ptr<ResultHistoryModel> entry = m_result;
    QPointer<ResultHistoryManager> history = m_history;
    auto cancelled = std::make_shared<bool>(false);
    m_runningToolCancelled = cancelled;

    askAssistant(m_service, sentText, call.instructions, call.structured,
        {.structured = [self, entry, history, cancelled, sentText, request](const SpellCheckResult &answer) {
             if (*cancelled)
                 return;
             if (self)
                 self->recordStructured(sentText, answer, request);
             else
                 recordDetached(*entry, history, sentText, &answer, nullptr, request);
         },
         .plain = [self, entry, history, cancelled, sentText, request](const QString &answer) {
             if (*cancelled)
                 return;
             if (self)
                 self->recordPlain(answer, request);
             else
                 recordDetached(*entry, history, sentText, nullptr, &answer, request);
         },
         .failed = [self, cancelled](const AssistantFailure &failure) {
             if (self && !*cancelled)
                 self->recordFailure(failure);
         }});
}

void ResultViewModel::cancel()
{
    if (!m_isRunning)
        return;
    *m_runningToolCancelled = true;
    m_service.cancelCurrentTask();
    setRunning(false);
    emit toolFinished(false);
}

void ResultViewModel::retry()
{
    if (m_lastRequest)
        runTool(*m_lastRequest);
}

void ResultViewModel::recordFailure(const AssistantFailure &failure)
{
    setRunning(false);
    m_failure.show(failure);
    emit toolFinished(false);
}

void ResultViewModel::recordStructured(const QString &sentText, const SpellCheckResult &answer,
                                       const ResultToolResponseModel &request)
{
    const QString corrected = stripQuotes(answer.corrected);
    auto *session = new SpellReviewSession(sentText, answer, this);
    setReviewSession(session);
    setRunning(false);
    showNewStep(corrected, request, session->issues());
    m_reviewStepIndex = m_stepIndex;
    storeResult();
    emit toolFinished(true);
}

void ResultViewModel::recordPlain(const QString &answer, const ResultToolResponseModel &request)
{
    setRunning(false);
    const QString text = stripQuotes(answer);
    if (answersInPopup(request.tool)) {
        m_popupTitle = request.popupTitle
            ? QCoreApplication::translate("Localizable", request.popupTitle->toUtf8().constData())
            : QString();
        emit popupTitleChanged();
        m_popupMessage = text;
        emit popupMessageChanged();
        setShowPopup(true);
        emit toolFinished(false);
        return;
    }
    showNewStep(text, request, std::nullopt);
    storeResult();
    emit toolFinished(true);
}

void ResultViewModel::showNewStep(const QString &text, const ResultToolResponseModel &request,
                                  std::optional<QList<SpellIssue>> issues)
{
    appendStep(*m_result, text, request, std::move(issues));
    emit resultChanged();
    setStepIndex(stepCount() - 1);
    setText(text);
}

void ResultViewModel::storeResult()
{
    if (m_history)
        m_history->update(*m_result);
}

void ResultViewModel::applyReview(const QString &reviewedText, const QList<SpellIssue> &acceptedIssues)
{
    // A review belongs to the step it was opened for, even if the user has stepped elsewhere since.
    const int target = m_lastReviewSession ? m_reviewStepIndex : m_stepIndex;
    if (target < 0 || target >= stepCount())
        return;
    auto &step = m_result->steps[target];
    step.text = reviewedText;
    step.issues = acceptedIssues;
    if (target == m_stepIndex && m_selectedSegment == 1)
        setText(reviewedText);
    storeResult();
}

void ResultViewModel::applyFinishedReview()
{
    if (!m_lastReviewSession)
        return;
    applyReview(m_lastReviewSession->workingText(), m_lastReviewSession->acceptedIssues());
    clearReviewSession();
}

QString ResultViewModel::stripQuotes(const QString &text)
{
    QString result = text;
    if (result.startsWith(QLatin1Char('"')))
        result.remove(0, 1);
    if (result.endsWith(QLatin1Char('"')))
        result.chop(1);
    return result;
}
