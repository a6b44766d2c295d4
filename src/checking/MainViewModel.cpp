/*
 * Runs the check of the edited text and turns its answer into a history entry. check() takes a
 * token from m_check and hands the text to checkOffline or checkWithModel; a usable answer from
 * either path ends in record(), a failure in m_failure. record() stores the entry, selects it and
 * opens the result screen on it. The selection has to be set before the screen is presented,
 * because setResultShown reads the payload from it. m_resultOpener remembers who opened the shared
 * result screen, and the show flags are derived from it.
 */
#include "checking/MainViewModel.h"
#include "platform/LogCategories.h"

#include "assistant/OpenAIServiceProtocol.h"
#include "assistant/OpenAiAssistants.h"
#include "text/Graphemes.h"
#include "checking/AssistantExchange.h"
#include "checking/SpellReviewSession.h"
#include "history/ResultHistoryManager.h"
#include "offline/OfflineCheckSettings.h"
#include "offline/OfflineSpellChecker.h"
#include "offline/PersonalDictionary.h"
#include "platform/PreferencesStore.h"

#include <QFutureWatcher>
#include <QScopedValueRollback>
#include <QStringView>
#include <QtConcurrent/QtConcurrentRun>
#include <QUuid>
#include <QtDebug>

#include <algorithm>

// An empty clock falls back to the current UTC time; a caller can pass its own to fix the creation
// time of entries.
MainViewModel::MainViewModel(OpenAIServiceProtocol &service, ResultHistoryManager &history,
                             PreferencesStore &preferences, Clock clock, QObject *parent)
    : QObject(parent)
    , m_service(service)
    , m_history(history)
    , m_preferences(preferences)
    , m_clock(clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTimeUtc(); }))
{
    connect(&m_check, &RunningRequest::isRunningChanged, this, [this] {
        if (!m_check.isRunning())
            m_arriving.stop();
        // A check starting or ending turns canCheck, unless the text is blank anyway.
        if (!isBlank(m_text))
            emit canCheckChanged();
        emit isRunningChanged();
    });
    connect(&m_check, &RunningRequest::finished, this, &MainViewModel::checkFinished);
    connect(&m_settings, &Presentation::isPresentedChanged, this, &MainViewModel::showSettingsChanged);
    // Taken down, or brought up on another entry by someone else: no longer ours to report.
    connect(&m_result, &Presentation::isPresentedChanged, this, [this] {
        if (!m_result.isPresented())
            setResultOpener(ResultOpener::none);
    });
    // A new payload set by other code means the screen now shows another entry. During
    // setResultShown the flag is up, so the view model's own present() does not clear the opener
    // it has just set.
    connect(&m_result, &Presentation::payloadChanged, this, [this] {
        if (!m_presentingResult)
            setResultOpener(ResultOpener::none);
    });
}

bool MainViewModel::isBlank(QStringView text)
{
    // An empty text counts as blank too, since all_of is true for an empty range.
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); });
}

template <typename Change> void MainViewModel::updatingCanCheck(Change change)
{
    // Comparing before and after keeps the signal to real turns: going from empty to "a" emits,
    // going from "a" to "ab" does not.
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
    // Counts graphemes rather than UTF-16 units, so an emoji built from several code points is
    // one. Replacing "cat" by "car" emits textChanged but not textCountChanged.
    const int count = int(Graphemes::count(m_text));
    if (count != m_textCount) {
        m_textCount = count;
        emit textCountChanged();
    }
}

void MainViewModel::setResultShown(ResultOpener opener, bool shown)
{
    // Hiding works only for the opener that owns the screen: clearing showResult while a recent
    // row has it open leaves it up. The opener itself is reset by the isPresentedChanged handler
    // once the screen is down.
    if (!shown) {
        if (m_resultOpener == opener)
            m_result.dismiss();
        return;
    }
    const QScopedValueRollback presenting(m_presentingResult, true);
    setResultOpener(opener);
    m_result.present(selectedResultId());
}

void MainViewModel::setResultOpener(ResultOpener opener)
{
    if (opener == m_resultOpener)
        return;
    // A takeover from check to recentRow turns both flags, so both signals go out, after the
    // member is written so that slots read the new state.
    const ResultOpener was = m_resultOpener;
    m_resultOpener = opener;
    if (was == ResultOpener::check || opener == ResultOpener::check)
        emit showResultChanged();
    if (was == ResultOpener::recentRow || opener == ResultOpener::recentRow)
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
    // A position outside the list is ignored, leaving selection and screen as they were.
    if (position < 0 || position >= entries.size())
        return;
    setSelectedResult(entries.at(position));
    setShowResultByHistory(true);
}

void MainViewModel::dismissOfflineNotice()
{
    // m_offlineNoticeGiven stays set, so a dismissed notice does not come back with the next
    // offline check.
    if (m_offlineNotice.isEmpty())
        return;
    m_offlineNotice.clear();
    emit offlineNoticeChanged();
}

void MainViewModel::setOfflineChecking(OfflineSpellChecker *checker, OfflineCheckSettings *settings)
{
    // Both pointers are kept without ownership. The worker in checkOffline also uses the checker,
    // so it must outlive a check under way.
    m_offlineChecker = checker;
    m_offlineSettings = settings;
}

bool MainViewModel::check()
{
    if (!canCheck())
        return false;
    m_failure.dismiss();
    // Cancelling stops the request through the service.
    const RunningRequest::Token running = m_check.start([this] { m_service.cancelCurrentTask(); });

    // The text can be edited while the check runs; this copy keeps the answer, its issues and the
    // recorded entry tied to what was sent.
    const QString sent = m_text;
    // When m_forceOffline is false, this branch is reached only with settings present, which is
    // why the argument below can dereference them without a test. A forced offline check never
    // counts as caused by a missing key.
    if (m_offlineChecker
        && (m_forceOffline || (m_offlineSettings && m_offlineSettings->reason() != OfflineCheckSettings::Reason::none)))
        checkOffline(sent, !m_forceOffline && m_offlineSettings->reason() == OfflineCheckSettings::Reason::noKey,
                     running);
    else
        checkWithModel(sent, running);
    return true;
}

void MainViewModel::checkOffline(const QString &sent, bool becauseNoKey, const RunningRequest::Token &check)
{
    // The language and the user's own words are read here, on the thread that owns the
    // preferences; the dictionary work runs beside it, so that a first load does not freeze the window.
    const QString language = m_offlineChecker->languageFor(sent, m_offlineLanguage);
    const QStringList personal = PersonalDictionary(m_preferences).words(language);
    OfflineSpellChecker *checker = m_offlineChecker;
    using Outcome = std::expected<SpellCheckResult, QString>;
    auto *watcher = new QFutureWatcher<Outcome>(this);
    // Connected before setFuture, so that a quickly finished run cannot signal unheard.
    connect(watcher, &QFutureWatcher<Outcome>::finished, this, [this, watcher, sent, becauseNoKey, check] {
        watcher->deleteLater();
        // The dictionary work is not interrupted by a cancel; its late result is dropped here
        // instead.
        if (!check.isCurrent())
            return;
        const Outcome outcome = watcher->result();
        if (!outcome) {
            qCInfo(lcChecking).noquote() << "Error: " + outcome.error();
            m_check.finish([&] {
                m_failure.show({outcome.error(), outcome.error()});
                return false;
            });
            return;
        }
        const SpellReviewSession located(sent, *outcome);
        if (becauseNoKey && !m_offlineNoticeGiven) {
            m_offlineNoticeGiven = true;
            m_offlineNotice = tr(
                "Checked offline: spelling and a few common mistakes. Add an API key in Settings for grammar, style and the tools.");
            emit offlineNoticeChanged();
        }
        record(sent, outcome->corrected, located.issues(), QString::fromLatin1(offlineSubProcess));
    });
    // Everything the worker needs is captured by value, so it touches neither the view model nor
    // the preferences.
    watcher->setFuture(QtConcurrent::run([checker, sent, language, personal] {
        return checker->check(sent, language, QSet<QString>(personal.begin(), personal.end()));
    }));
}

void MainViewModel::checkWithModel(const QString &sent, const RunningRequest::Token &check)
{
    const QString instructions = OpenAiAssistants(OpenAiAssistants::spellChecker).instructions({});
    // Started before the request, so that the first piece appended lands in a fresh text; a
    // restart of the answer begins it anew in the same way.
    m_arriving.start();
    // A structured answer records a list of issues, possibly empty. A plain one records nullopt,
    // which keeps "issues unknown" apart from "no issues found".
    askAssistant(m_service, sent, instructions, true,
                 {.structured = check.wrap([this, sent](const SpellCheckResult &answer) {
                      // Only the issues that can be found in the sent text are kept, as a review would keep them.
                      const SpellReviewSession located(sent, answer);
                      record(sent, answer.corrected, located.issues());
                  }),
                  .plain = check.wrap([this, sent](const QString &answer) { record(sent, answer, std::nullopt); }),
                  .failed = check.wrap([this](const AssistantFailure &failure) {
                      m_check.finish([&] {
                          m_failure.show(failure);
                          return false;
                      });
                  }),
                  .arriving = check.wrap([this](const QString &added) { m_arriving.append(added); }),
                  .restarting = check.wrap([this] { m_arriving.start(); })});
}

void MainViewModel::cancel()
{
    m_check.cancel();
}

void MainViewModel::record(const QString &sentText, const QString &corrected, std::optional<QList<SpellIssue>> issues,
                           std::optional<QString> subProcess)
{
    // The check ends first; its entry then shows, and checkFinished says it was recorded.
    m_check.finish([&] {
        ResultHistoryStepModel entered;
        entered.text = sentText;
        entered.process = QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Orjinal"));

        ResultHistoryStepModel checked;
        checked.text = corrected;
        checked.process = QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Spell Check"));
        checked.subProcess = std::move(subProcess);
        checked.issues = std::move(issues);

        ResultHistoryModel entry;
        entry.id = QUuid::createUuid();
        entry.orjinal = sentText;
        entry.corrected = corrected;
        entry.steps = {entered, checked};
        // Integer division drops the milliseconds: 5999 ms becomes 5 s.
        entry.createdOn = m_clock().toMSecsSinceEpoch() / 1000; // whole seconds, toward zero

        m_history.add(entry);

        // A missing counter reads as 0, so the first recorded check stores 1. Offline checks count
        // as well, failed and cancelled ones do not, because they never get here.
        const std::int64_t count = m_preferences.integerValue(QString::fromLatin1(queryCountKey)).value_or(0) + 1;
        m_preferences.setInteger(QString::fromLatin1(queryCountKey), count);

        setSelectedResult(entry);
        setShowResult(true);
        return true;
    });
}
