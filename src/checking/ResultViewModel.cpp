/*
 * Turns a history entry into what the result screen shows and sends each change back as a function
 * that the history runs on its stored copy. A tool's answer passes from runTool through the record
 * functions to showNewStep and applyChange, and adopt then replaces the shown entry with the
 * stored one. The shown step, the step with an unwritten edit and the step under review are
 * tracked by separate indexes, which can differ. A waiting edit has to be taken out and written
 * before the step changes or another change is applied, otherwise it would later overwrite newer
 * text.
 */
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

// An answer as a step of the entry.
ResultHistoryStepModel stepFor(const QString &text, const ResultToolResponseModel &request,
                               std::optional<QList<SpellIssue>> issues)
{
    // A plain answer leaves issues unset, while a structured one sets it even when the list is
    // empty, so the two kinds stay distinguishable.
    ResultHistoryStepModel step;
    step.text = text;
    step.process = request.process;
    step.subProcess = request.subProcess;
    step.issues = std::move(issues);
    return step;
}

// The step is copied into the function, which may run after the caller's own copy is gone. It
// appends to whatever entry it is given, so steps already stored there keep their places.
EntryChange appending(const ResultHistoryStepModel &step)
{
    return [step](ResultHistoryModel &entry) { entry.steps.append(step); };
}

// Records an answer that arrived after its screen closed, exactly as the open screen would have.
void recordDetached(const QUuid &entryId, ResultHistoryManager *history, const QString &sentText,
                    const SpellCheckResult *structured, const QString *plain, const ResultToolResponseModel &request)
{
    // The history is held through a QPointer by the callbacks, so it arrives here as null once it
    // has been destroyed.
    if (!history)
        return;
    // Exactly one of structured and plain is set, and this test decides which one may be
    // dereferenced.
    if (structured) {
        // A temporary session without a parent, built just to match the answer's issues to the
        // text that was sent, as recordStructured does with the session it shows.
        const SpellReviewSession located(sentText, *structured);
        history->modify(
            entryId,
            appending(stepFor(ResultViewModel::stripQuotes(structured->corrected), request, located.issues())));
    } else {
        if (ResultViewModel::answersInPopup(request.tool))
            return; // a popup nobody can see: nothing to keep
        history->modify(entryId, appending(stepFor(ResultViewModel::stripQuotes(*plain), request, std::nullopt)));
    }
}

} // namespace

ResultViewModel::ResultViewModel(const ResultHistoryModel &entry, OpenAIServiceProtocol &service,
                                 ResultHistoryManager &history, QObject *parent)
    : QObject(parent)
    , m_result(entry)
    , m_service(service)
    , m_history(&history)
{
    connect(&m_popup, &Presentation::isPresentedChanged, this, &ResultViewModel::showPopupChanged);
    // The last step; an entry with a single step (never made by a check) shows that one.
    const int count = stepCount();
    // Three steps give index 2. No steps give 0, which is then out of range, so every read of a
    // step checks stepCount first.
    m_stepIndex = std::max(count - 1, 0);
    setText(shownStepText());

    // Reopening a review needs the text the step was made from, which is the text of the step
    // before it. The first step has none, so it gets no review.
    if (m_stepIndex > 0 && m_stepIndex < count) {
        const auto &step = m_result.steps.at(m_stepIndex);
        if (step.issues && !step.issues->isEmpty()) {
            const SpellCheckResult reopened{QString(), step.text, *step.issues};
            setReviewSession(new SpellReviewSession(m_result.steps.at(m_stepIndex - 1).text, reopened, this));
        }
    }

    m_editWrite.setSingleShot(true);
    m_editWrite.setInterval(editWriteDelay);
    connect(&m_editWrite, &QTimer::timeout, this, &ResultViewModel::writePendingEdit);
    // Any end of a request, whether answered, failed or cancelled, passes through this change, so
    // the partial text is stopped in one place.
    connect(&m_tool, &RunningRequest::isRunningChanged, this, [this] {
        if (!m_tool.isRunning())
            m_arriving.stop();
        emit isRunningChanged();
    });
    connect(&m_tool, &RunningRequest::finished, this, &ResultViewModel::toolFinished);
    // Taken in after the change that announced it is complete, never in the middle of it.
    connect(&history, &ResultHistoryManager::datasetChanged, this, &ResultViewModel::followStoredEntry,
            Qt::QueuedConnection);
    if (QCoreApplication *app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &ResultViewModel::writePendingEdit);
}

// Calls modify directly instead of applyChange, which would adopt the result and emit signals from
// an object that is being destroyed.
ResultViewModel::~ResultViewModel()
{
    // Work in progress survives closing the screen.
    if (const auto edit = takePendingEdit(); edit && m_history)
        m_history->modify(m_result.id, *edit);
}

void ResultViewModel::setSelectedSegment(int segment)
{
    // The segment has to change before setText runs. If "After" were still selected, the original
    // text would be taken for an edit and saved over the current step.
    if (segment != m_selectedSegment) {
        m_selectedSegment = segment;
        emit selectedSegmentChanged();
    }
    if (segment == 0)
        setText(m_result.orjinal);
    else
        setText(shownStepText());
}

QString ResultViewModel::shownStepText() const
{
    // An entry without steps (never made by a check) shows its checked text.
    return m_stepIndex < stepCount() ? m_result.steps.at(m_stepIndex).text : m_result.corrected;
}

void ResultViewModel::showText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    emit textChanged();
}

// Goes through showText, since setText could mistake refreshed text for typing and schedule a
// write.
void ResultViewModel::refreshShownText()
{
    showText(m_selectedSegment == 0 ? m_result.orjinal : shownStepText());
}

void ResultViewModel::setText(const QString &text)
{
    showText(text);
    // Edits under "After" belong to the step shown and are kept; edits under "Before" are not.
    if (m_stepIndex >= stepCount() || m_selectedSegment != 1 || m_result.steps.at(m_stepIndex).text == text)
        return;
    // Just one edited step is remembered, so an edit waiting for another step is written before
    // this one takes its place.
    if (m_editedStep >= 0 && m_editedStep != m_stepIndex)
        writePendingEdit();
    // The shown entry takes the edit at once, while the history waits for the timer. Each further
    // change restarts the timer, so changes at 0 and 500 ms lead to one write at about 1300 ms.
    m_result.steps[m_stepIndex].text = text;
    m_editedStep = m_stepIndex;
    m_editWrite.start();
}

std::optional<EntryChange> ResultViewModel::takePendingEdit()
{
    m_editWrite.stop();
    // Resetting the index while reading it means an edit is handed out once. A second call, for
    // example at quit and then in the destructor, finds -1 and returns nothing.
    const int step = std::exchange(m_editedStep, -1);
    if (step < 0 || step >= stepCount())
        return std::nullopt;
    // The text is copied now, but the index is checked again when the function runs, because the
    // stored entry may have fewer steps. With step 2 edited and two steps stored, nothing is
    // written.
    return [step, text = m_result.steps.at(step).text](ResultHistoryModel &entry) {
        if (step < entry.steps.size())
            entry.steps[step].text = text;
    };
}

void ResultViewModel::writePendingEdit()
{
    if (const auto edit = takePendingEdit())
        applyChange(*edit);
}

bool ResultViewModel::applyChange(const EntryChange &change)
{
    // A history that is already destroyed is treated like a missing entry, so both take the path
    // below that changes just the shown copy.
    const EntryRead stored
        = m_history ? m_history->modify(m_result.id, change) : EntryRead(std::unexpected(EntryReadFailure::missing));
    if (stored) {
        adopt(*stored);
        return true;
    }
    // Not in the history (deleted meanwhile), or never to be written over: shown, not stored.
    change(m_result);
    emit resultChanged();
    emit currentStepChanged();
    refreshShownText();
    return false;
}

void ResultViewModel::adopt(const ResultHistoryModel &stored)
{
    // After writePendingEdit the edited index is already -1, so the stored text is taken as it is.
    // Otherwise the unwritten text is laid over the copy before the comparison below.
    ResultHistoryModel shown = stored;
    // An edit not written yet stays on top of what is stored.
    if (m_editedStep >= 0 && m_editedStep < shown.steps.size() && m_editedStep < stepCount())
        shown.steps[m_editedStep].text = m_result.steps.at(m_editedStep).text;
    // A notification that brings nothing new for this entry ends here, without signals or a text
    // refresh.
    if (shown == m_result)
        return;
    m_result = std::move(shown);
    // Steps are only ever added; the user stays on the step they are looking at.
    if (m_stepIndex >= stepCount())
        setStepIndex(std::max(stepCount() - 1, 0));
    emit resultChanged();
    emit currentStepChanged();
    refreshShownText();
}

void ResultViewModel::followStoredEntry()
{
    // An edit being typed stays as typed (adopt keeps it) and is written when typing pauses.
    if (!m_history)
        return;
    // When the entry cannot be read, the screen keeps what it shows.
    if (const EntryRead stored = m_history->entryWithId(m_result.id))
        adopt(*stored);
}

// Does not touch the shown text. Callers set or refresh it afterwards, once the index points at
// the right step.
void ResultViewModel::setStepIndex(int index)
{
    if (index == m_stepIndex)
        return;
    m_stepIndex = index;
    emit stepIndexChanged();
    emit currentStepChanged();
}

void ResultViewModel::setReviewSession(SpellReviewSession *session)
{
    if (session == m_lastReviewSession)
        return;
    // The review is tied to the step shown at this moment. recordStructured corrects this
    // afterwards, because its step does not exist yet.
    m_reviewStepIndex = m_stepIndex;
    // deleteLater keeps the old session alive until control is back in the event loop, so code
    // still using it can finish.
    if (m_lastReviewSession)
        m_lastReviewSession->deleteLater();
    m_lastReviewSession = session;
    emit lastReviewSessionChanged();
}

bool ResultViewModel::offersAddToDictionary() const
{
    // The review's own step is checked, not the one shown, since the user may have moved on while
    // the review is open.
    if (!m_addToDictionary || !m_lastReviewSession || m_reviewStepIndex < 0 || m_reviewStepIndex >= stepCount())
        return false;
    return m_result.steps.at(m_reviewStepIndex).subProcess == QLatin1String(MainViewModel::offlineSubProcess);
}

void ResultViewModel::addFocusedToDictionary()
{
    if (!offersAddToDictionary())
        return;
    SpellReviewSession *session = m_lastReviewSession;
    // A copy, so the word stays available for the comparisons while issues are being rejected
    // below.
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
    return m_stepIndex < stepCount() ? m_result.steps.at(m_stepIndex).displayTitle() : QString();
}

bool ResultViewModel::isLastStep() const
{
    // Also true for an entry without steps, where 0 + 1 is at least 0.
    return m_stepIndex + 1 >= stepCount();
}

void ResultViewModel::showStep(int index)
{
    // Comes first, while the edit still belongs to the step being left.
    writePendingEdit();
    setStepIndex(index);
    setText(m_result.steps.at(index).text);
}

void ResultViewModel::previousStep()
{
    const int count = stepCount();
    // Wraps round at the start: from index 0 of 3, (0 + 3 - 1) % 3 gives 2. Adding count keeps the
    // left side from going negative, which % would pass on.
    if (count > 0)
        showStep((m_stepIndex + count - 1) % count);
}

void ResultViewModel::nextStep()
{
    const int count = stepCount();
    // Wraps round at the end: from index 2 of 3, (2 + 1) % 3 gives 0.
    if (count > 0)
        showStep((m_stepIndex + 1) % count);
}

void ResultViewModel::runTool(const ResultToolResponseModel &request)
{
    if (m_tool.isRunning())
        return; // the panel is disabled meanwhile; requests never overlap
    m_failure.dismiss();
    m_lastRequest = request;
    // Has to come before the review is dropped and the request is sent, so a later answer is added
    // after the edited text is stored.
    writePendingEdit(); // the text being sent is kept with its step
    // Cancelling stops the request through the service.
    const RunningRequest::Token tool = m_tool.start([this] { m_service.cancelCurrentTask(); });
    setReviewSession(nullptr); // an open review is dropped unapplied

    const AssistantCall call = AssistantCall::forToolRequest(request.tool, request.content);
    const QString sentText = call.text;

    // Once the screen is gone, an answer goes to the history directly (which may be gone too).
    const QUuid entry = m_result.id;
    // Copied into the callbacks together with the entry's id, so that the detached path reads
    // nothing from this object, which may no longer exist.
    QPointer<ResultHistoryManager> history = m_history;
    m_arriving.start();
    askAssistant(m_service, sentText, call.instructions, call.structured,
                 {.structured =
                      [this, tool, entry, history, sentText, request](const SpellCheckResult &answer) {
                          // The token is asked before any member is used, because this may dangle
                          // by then. A cancelled request is neither current nor outliving its
                          // owner, so its answer falls through both branches and is dropped.
                          if (tool.isCurrent())
                              recordStructured(sentText, answer, request);
                          else if (tool.outlivedOwner())
                              recordDetached(entry, history, sentText, &answer, nullptr, request);
                      },
                  .plain =
                      [this, tool, entry, history, sentText, request](const QString &answer) {
                          if (tool.isCurrent())
                              recordPlain(answer, request);
                          else if (tool.outlivedOwner())
                              recordDetached(entry, history, sentText, nullptr, &answer, request);
                      },
                  .failed = tool.wrap([this](const AssistantFailure &failure) { recordFailure(failure); }),
                  .arriving = tool.wrap([this](const QString &added) { m_arriving.append(added); }),
                  .restarting = tool.wrap([this] { m_arriving.start(); })});
}

void ResultViewModel::cancel()
{
    m_tool.cancel();
}

void ResultViewModel::retry()
{
    // The request goes out with the content it was built with, so edits made since then are not
    // part of it.
    if (m_lastRequest)
        runTool(*m_lastRequest);
}

void ResultViewModel::recordFailure(const AssistantFailure &failure)
{
    // The value returned to finish says whether a step was stored, and a failure stores none.
    m_tool.finish([&] {
        m_failure.show(failure);
        return false;
    });
}

void ResultViewModel::recordStructured(const QString &sentText, const SpellCheckResult &answer,
                                       const ResultToolResponseModel &request)
{
    const QString corrected = stripQuotes(answer.corrected);
    auto *session = new SpellReviewSession(sentText, answer, this);
    setReviewSession(session);
    m_tool.finish([&] {
        const bool stored = showNewStep(corrected, request, session->issues());
        // setReviewSession noted the step shown before the answer came. If that was step 1 and the
        // answer became step 2, the index must move to 2, or applying the review would overwrite
        // step 1.
        m_reviewStepIndex = m_stepIndex;
        return stored;
    });
}

void ResultViewModel::recordPlain(const QString &answer, const ResultToolResponseModel &request)
{
    m_tool.finish([&] {
        const QString text = stripQuotes(answer);
        if (!answersInPopup(request.tool))
            return showNewStep(text, request, std::nullopt);
        // The title is a string table key, translated here at display time. Title and message are
        // both set before the popup is presented, so it never opens with the previous answer.
        m_popupTitle = request.popupTitle
            ? QCoreApplication::translate("Localizable", request.popupTitle->toUtf8().constData())
            : QString();
        emit popupTitleChanged();
        m_popupMessage = text;
        emit popupMessageChanged();
        setShowPopup(true);
        return false;
    });
}

bool ResultViewModel::showNewStep(const QString &text, const ResultToolResponseModel &request,
                                  std::optional<QList<SpellIssue>> issues)
{
    writePendingEdit();
    const ResultHistoryStepModel step = stepFor(text, request, std::move(issues));
    const bool stored = applyChange(appending(step));
    // The new step comes after whatever another process added meanwhile; it is shown.
    int index = stepCount() - 1;
    // Searches backwards for the step just added and normally stops at once. If no equal step is
    // found, it ends at index 0.
    while (index > 0 && !(m_result.steps.at(index) == step))
        --index;
    setStepIndex(index);
    emit currentStepChanged();
    refreshShownText();
    return stored;
}

bool ResultViewModel::applyReview(const QString &reviewedText, const QList<SpellIssue> &acceptedIssues)
{
    // A review belongs to the step it was opened for, even if the user has stepped elsewhere since.
    const int target = m_lastReviewSession ? m_reviewStepIndex : m_stepIndex;
    // Covers an entry without steps as well as a reviewed step that has disappeared from the shown
    // entry.
    if (target < 0 || target >= stepCount())
        return false;
    // An edit still waiting for this step would otherwise be written after the review and replace
    // the reviewed text.
    writePendingEdit();
    return applyChange([target, reviewedText, acceptedIssues](ResultHistoryModel &entry) {
        if (target >= entry.steps.size())
            return;
        entry.steps[target].text = reviewedText;
        entry.steps[target].issues = acceptedIssues;
    });
}

bool ResultViewModel::applyFinishedReview()
{
    if (!m_lastReviewSession)
        return false;
    // Applied before the session is cleared, because applyReview needs the open session to pick
    // the reviewed step instead of the shown one.
    const bool stored = applyReview(m_lastReviewSession->workingText(), m_lastReviewSession->acceptedIssues());
    clearReviewSession();
    return stored;
}

bool ResultViewModel::answersInPopup(OpenAiAssistants tool)
{
    return tool == OpenAiAssistants::readabilityAnalysis || tool == OpenAiAssistants::sentimentAnalysis;
}

QString ResultViewModel::stripQuotes(const QString &text)
{
    // Removes at most one quote from each end, each checked on its own: "Hi" loses both, and a
    // text that is a single quote becomes empty at the first test, so the second finds nothing.
    QString result = text;
    if (result.startsWith(QLatin1Char('"')))
        result.remove(0, 1);
    if (result.endsWith(QLatin1Char('"')))
        result.chop(1);
    return result;
}
