#pragma once

#include "platform/Presentation.h"
#include "checking/ArrivingText.h"
#include "checking/FailureNotice.h"
#include "checking/ResultToolResponseModel.h"
#include "checking/SpellReviewSession.h"
#include "history/EntryRead.h"
#include "history/ResultHistoryModel.h"
#include "platform/RunningRequest.h"

#include <QObject>

#include <functional>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <chrono>
#include <QtQml/qqmlregistration.h>

class OpenAIServiceProtocol;
class ResultHistoryManager;

// State and logic of the result screen: one history entry shown a step at a time, the tools run
// on it, and the review of an answer's issues.
//
// Every change (a tool's step, a finished review, an edit under "After") is written as what it
// changes onto the entry as stored at that moment, so what another process (the command-line
// tool) did to the same entry meanwhile stays. The screen follows the stored entry: steps added
// elsewhere show up in the step count, and the user stays on the step they are looking at.
// Edits are written a moment after typing stops, before any other change, and at the latest
// when the screen closes or the application quits.
class ResultViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The result screen's view model is built for an entry of the history.")
    Q_PROPERTY(int stepIndex READ stepIndex NOTIFY stepIndexChanged)
    Q_PROPERTY(int stepCount READ stepCount NOTIFY resultChanged)
    Q_PROPERTY(bool isRunning READ isRunning NOTIFY isRunningChanged)
    Q_PROPERTY(QStringList segments READ segments CONSTANT)
    Q_PROPERTY(int selectedSegment READ selectedSegment WRITE setSelectedSegment NOTIFY selectedSegmentChanged)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    // The text as it was entered ("Before"), for a window that shows it beside the step.
    Q_PROPERTY(QString originalText READ originalText NOTIFY resultChanged)
    Q_PROPERTY(bool showPopup READ showPopup WRITE setShowPopup NOTIFY showPopupChanged)
    Q_PROPERTY(Presentation *popup READ popup CONSTANT)
    Q_PROPERTY(QString popupTitle READ popupTitle NOTIFY popupTitleChanged)
    Q_PROPERTY(QString popupMessage READ popupMessage NOTIFY popupMessageChanged)
    Q_PROPERTY(SpellReviewSession *lastReviewSession READ lastReviewSession NOTIFY lastReviewSessionChanged)
    Q_PROPERTY(QString currentStepTitle READ currentStepTitle NOTIFY currentStepChanged)
    Q_PROPERTY(bool isLastStep READ isLastStep NOTIFY currentStepChanged)
    Q_PROPERTY(FailureNotice *failure READ failure CONSTANT)
    // A tool's answer while the service is still writing it (a check's corrected text).
    Q_PROPERTY(ArrivingText *arrivingText READ arrivingText CONSTANT)
    // The open review came from the offline check, so a word it flags can be taught to it.
    Q_PROPERTY(bool offersAddToDictionary READ offersAddToDictionary NOTIFY lastReviewSessionChanged)

public:
    // Teaches the offline check a word, in the language of the text it was found in.
    using DictionaryAdder = std::function<void(const QString &text, const QString &word)>;

    ResultViewModel(const ResultHistoryModel &entry, OpenAIServiceProtocol &service, ResultHistoryManager &history,
                    QObject *parent = nullptr);
    ~ResultViewModel() override;

    const ResultHistoryModel &result() const { return m_result; }
    int stepIndex() const { return m_stepIndex; }
    int stepCount() const { return int(m_result.steps.size()); }
    bool isRunning() const { return m_tool.isRunning(); }
    QStringList segments() const { return m_segments; }
    int selectedSegment() const { return m_selectedSegment; }
    void setSelectedSegment(int segment);
    QString text() const { return m_text; }
    QString originalText() const { return m_result.orjinal; }
    void setText(const QString &text);
    bool showPopup() const { return m_popup.isPresented(); }
    void setShowPopup(bool value) { m_popup.setPresented(value); }
    Presentation *popup() { return &m_popup; }
    QString popupTitle() const { return m_popupTitle; }
    QString popupMessage() const { return m_popupMessage; }
    SpellReviewSession *lastReviewSession() const { return m_lastReviewSession; }
    // The screen drops the session right after handing its outcome to applyReview.
    Q_INVOKABLE void clearReviewSession();

    QString currentStepTitle() const;
    bool isLastStep() const;
    Q_INVOKABLE void previousStep();
    Q_INVOKABLE void nextStep();

    // Sends a tool's request; returns at once.
    void runTool(const ResultToolResponseModel &request);
    // Stops the running tool through the service: no step, no popup, nothing stored.
    Q_INVOKABLE void cancel();
    // Sends the last tool request again, after it failed.
    Q_INVOKABLE void retry();
    // The last tool's failure, until it is dismissed or another tool runs.
    FailureNotice *failure() { return &m_failure; }
    ArrivingText *arrivingText() { return &m_arriving; }
    // Writes a finished review into the step it was opened for (the current step when none is
    // open) of the stored entry.
    // True when it was stored (false when the entry is gone from the history or damaged).
    bool applyReview(const QString &reviewedText, const QList<SpellIssue> &acceptedIssues);
    // Writes an edit made under "After" that is still waiting for typing to stop.
    Q_INVOKABLE void writePendingEdit();
    // How long typing has to pause before an edit is written.
    static constexpr std::chrono::milliseconds editWriteDelay{800};
    Q_INVOKABLE bool applyFinishedReview(); // applyReview with the open session's outcome

    static QString stripQuotes(const QString &text);
    // The tool's answer is shown in a popup instead of becoming a step.
    static bool answersInPopup(OpenAiAssistants tool);

    void setDictionaryAdder(DictionaryAdder adder) { m_addToDictionary = std::move(adder); }
    bool offersAddToDictionary() const;
    // The focused issue's word joins the personal dictionary; it and every other pending issue
    // for the same word are rejected, so the text keeps the word as written.
    Q_INVOKABLE void addFocusedToDictionary();

signals:
    void stepIndexChanged();
    void resultChanged();
    void isRunningChanged();
    void selectedSegmentChanged();
    void textChanged();
    void showPopupChanged();
    void popupTitleChanged();
    void popupMessageChanged();
    void lastReviewSessionChanged();
    void currentStepChanged();
    // Emitted once when a tool request ends, whatever its outcome; `changed` when its step was
    // added to the stored entry.
    void toolFinished(bool changed);

private:
    void setStepIndex(int index);
    void setReviewSession(SpellReviewSession *session);
    void recordStructured(const QString &sentText, const SpellCheckResult &answer,
                          const ResultToolResponseModel &request);
    void recordPlain(const QString &answer, const ResultToolResponseModel &request);
    void recordFailure(const AssistantFailure &failure);
    void showStep(int index);
    QString shownStepText() const;
    // Shows the entered text or the current step's text, without taking it for an edit.
    void showText(const QString &text);
    void refreshShownText();
    // Appends an answer as the new last step of the stored entry and shows it; true when stored.
    bool showNewStep(const QString &text, const ResultToolResponseModel &request,
                     std::optional<QList<SpellIssue>> issues);
    // Writes change onto the stored entry and shows the entry as stored afterwards. When the
    // entry cannot be written (deleted elsewhere, or damaged), the change is only shown.
    bool applyChange(const EntryChange &change);
    // The edit waiting to be written, as a change; nothing when there is none.
    std::optional<EntryChange> takePendingEdit();
    // Shows the stored entry: its steps, the current step's text, the step count.
    void adopt(const ResultHistoryModel &stored);
    // Another process (or another part of this one) changed the history: show the entry as stored.
    void followStoredEntry();

    ResultHistoryModel m_result;
    OpenAIServiceProtocol &m_service;
    QPointer<ResultHistoryManager> m_history;
    int m_stepIndex = 1;
    // Keys of the string table; the screen shows them translated.
    QStringList m_segments{QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Before")),
                           QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "After"))};
    int m_selectedSegment = 1;
    QString m_text;
    Presentation m_popup;
    QString m_popupTitle;
    QString m_popupMessage;
    SpellReviewSession *m_lastReviewSession = nullptr;
    int m_reviewStepIndex = -1; // the step the open review was built for
    int m_editedStep = -1; // the step whose edit is not written yet
    QTimer m_editWrite;
    DictionaryAdder m_addToDictionary;
    FailureNotice m_failure;
    ArrivingText m_arriving;
    std::optional<ResultToolResponseModel> m_lastRequest;
    // Last, so that it is the first to go: a tool's answer that arrives from then on is recorded
    // without the screen (a cancelled tool's answer is dropped, also after the screen closed).
    RunningRequest m_tool;
};
