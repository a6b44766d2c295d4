#include "checking/MainViewModel.h"

#include "assistant/OpenAIServiceProtocol.h"
#include "assistant/OpenAiAssistants.h"
#include "text/Graphemes.h"
#include "checking/AssistantExchange.h"
#include "checking/SpellReviewSession.h"
#include "history/ResultHistoryManager.h"
#include "platform/PreferencesStore.h"

#include <QPointer>
#include <QStringView>
#include <QUuid>
#include <QtDebug>

#include <algorithm>

MainViewModel::MainViewModel(OpenAIServiceProtocol &service, ResultHistoryManager &history,
                             PreferencesStore &preferences, Clock clock, QObject *parent)
    : QObject(parent)
    , m_service(service)
    , m_history(history)
    , m_preferences(preferences)
    , m_clock(clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTimeUtc(); }))
{
}

bool MainViewModel::isBlank(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); });
}

template <typename Change> void MainViewModel::updatingCanCheck(Change change)
{
    const bool could = canCheck();
    change();
    if (canCheck() != could)
        emit canCheckChanged();
}

void MainViewModel::setText(const QString &text)
{
    if (text != m_text) {
        updatingCanCheck([&] { m_text = text; });
        emit textChanged();
    }
    const int count = int(Graphemes::count(m_text));
    if (count != m_textCount) {
        m_textCount = count;
        emit textCountChanged();
    }
}

void MainViewModel::setRunning(bool running)
{
    if (running == m_isRunning)
        return;
    updatingCanCheck([&] { m_isRunning = running; });
    emit isRunningChanged();
}

void MainViewModel::setShowResult(bool value)
{
    if (value == m_showResult)
        return;
    m_showResult = value;
    emit showResultChanged();
}

void MainViewModel::setShowSettings(bool value)
{
    if (value == m_showSettings)
        return;
    m_showSettings = value;
    emit showSettingsChanged();
}

void MainViewModel::setShowResultByHistory(bool value)
{
    if (value == m_showResultByHistory)
        return;
    m_showResultByHistory = value;
    emit showResultByHistoryChanged();
}

void MainViewModel::setSelectedResult(std::optional<ResultHistoryModel> entry)
{
    m_selectedResult = std::move(entry);
    emit selectedResultChanged();
}

QString MainViewModel::selectedResultId() const
{
    return m_selectedResult ? m_selectedResult->idText() : QString();
}

void MainViewModel::openHistoryEntry(int position)
{
    const auto &entries = m_history.dataset();
    if (position < 0 || position >= entries.size())
        return;
    setSelectedResult(entries.at(position));
    setShowResultByHistory(true);
}

bool MainViewModel::check()
{
    if (!canCheck())
        return false;
    m_failure.dismiss();
    setRunning(true);

    const QString sent = m_text;
    const QString instructions = OpenAiAssistants(OpenAiAssistants::spellChecker).instructions({});
    QPointer<MainViewModel> self(this);
    auto cancelled = std::make_shared<bool>(false);
    m_runningCheckCancelled = cancelled;
    auto current = [self, cancelled] { return self && !*cancelled; };

    askAssistant(m_service, sent, instructions, true,
        {.structured = [self, current, sent](const SpellCheckResult &answer) {
             if (!current())
                 return;
             // Only the issues that can be found in the sent text are kept, as a review would keep them.
             const SpellReviewSession located(sent, answer);
             self->record(sent, answer.corrected, located.issues());
         },
         .plain = [self, current, sent](const QString &answer) {
             if (current())
                 self->record(sent, answer, std::nullopt);
         },
         .failed = [self, current](const AssistantFailure &failure) {
             if (!current())
                 return;
             self->setRunning(false);
             self->m_failure.show(failure);
             emit self->checkFinished(false);
         }});
    return true;
}

void MainViewModel::cancel()
{
    if (!m_isRunning)
        return;
    *m_runningCheckCancelled = true;
    m_service.cancelCurrentTask();
    setRunning(false);
    emit checkFinished(false);
}

void MainViewModel::record(const QString &sentText, const QString &corrected, std::optional<QList<SpellIssue>> issues)
{
    setRunning(false);

    ResultHistoryStepModel entered;
    entered.text = sentText;
    entered.process = QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Orjinal"));

    ResultHistoryStepModel checked;
    checked.text = corrected;
    checked.process = QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Spell Check"));
    checked.issues = std::move(issues);

    ResultHistoryModel entry;
    entry.id = QUuid::createUuid();
    entry.orjinal = sentText;
    entry.corrected = corrected;
    entry.steps = {entered, checked};
    entry.createdOn = m_clock().toMSecsSinceEpoch() / 1000; // whole seconds, toward zero

    m_history.add(entry);

    const std::int64_t count = m_preferences.integerValue(QString::fromLatin1(queryCountKey)).value_or(0) + 1;
    m_preferences.setInteger(QString::fromLatin1(queryCountKey), count);

    setSelectedResult(entry);
    setShowResult(true);
    emit checkFinished(true);
}
