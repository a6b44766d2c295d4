#pragma once
// The main and result screens' world for the QML tests: a real MainViewModel on a real
// OpenAIService that talks to a stand-in server on 127.0.0.1, a real history in a temporary SQLite
// file, the real (offscreen) clipboard, a speech output driven by hand and a recording analytics
// sink. QML drives and inspects it through the invokables.

#include "FakeLanguageIdentifier.h"
#include "FakeSpeechSynthesizer.h"
#include "MainScreenContext.h"
#include "RecordingAnalyticsSink.h"
#include "ResultScreenContext.h"
#include "StandInResponsesServer.h"
#include "TemporaryPreferences.h"
#include "assistant/OpenAIService.h"
#include "checking/MainViewModel.h"
#include "history/ResultHistoryManager.h"
#include "speech/TextToSpeechHelper.h"
#include "platform/NotificationCenter.h"
#include "platform/SystemClipboard.h"

#include <QNetworkAccessManager>
#include <QObject>
#include <QQuickItem>

class MainScreenHost : public QObject {
    Q_OBJECT
public:
    MainScreenHost();

    MainScreenContext &context() { return m_context; }
    ResultScreenContext &resultContext() { return m_resultContext; }

    // Back to a fresh start: empty text and history, no flags, nothing selected, no queued answers.
    Q_INVOKABLE void reset();
    // Adds entries at the front of the history, the last given ending up first.
    Q_INVOKABLE void addEntries(const QStringList &correctedTexts);
    Q_INVOKABLE QString entryId(int position) const;
    Q_INVOKABLE int historyCount() const { return int(m_history.dataset().size()); }
    // The corrected texts as the history file holds them, newest first.
    Q_INVOKABLE QStringList storedCorrectedTexts();
    Q_INVOKABLE QString selectedCorrected() const;
    // The next check's answer, sent after `delayMs`.
    Q_INVOKABLE void answerNextCheck(const QString &corrected, int delayMs);
    Q_INVOKABLE int requestCount() const { return int(m_server.requests().size()); }
    // The clipboard; `repeat` copies of `text` (a several-megabyte clipboard is built here, not in JS).
    Q_INVOKABLE void setClipboard(const QString &text, int repeat = 1);
    Q_INVOKABLE void clearClipboard();
    // What a screen reader finds in the item's window: the name of every node of the
    // accessibility tree (Qt's own interfaces, as the desktop bridge reads them), depth first.
    Q_INVOKABLE QStringList accessibleNames(QQuickItem *anyItem) const;
    Q_INVOKABLE QString clipboardText() const;

    // A checked entry at the front of the history: its two steps, the second with these issues
    // (a JSON array of {original, replacement, occurrence, type, explanation}); returns its id.
    Q_INVOKABLE QString addCheckedEntry(const QString &orjinal, const QString &corrected, const QString &issuesJson);
    // The entry as the history file holds it: its steps' texts, in order.
    Q_INVOKABLE QStringList storedStepTexts(const QString &id) const;
    // Answers of the stand-in server for the next requests.
    Q_INVOKABLE void answerText(const QString &text, int delayMs = 0);
    Q_INVOKABLE void answerStatus(int status, const QString &retryAfter = {});
    Q_INVOKABLE void answerNever();
    // Who was asked what: the "tool" of every analytics event, the texts read aloud.
    Q_INVOKABLE QStringList loggedTools() const;
    Q_INVOKABLE QStringList spokenTexts() const;
    Q_INVOKABLE int speechStops() const { return m_synthesizer->stopCount; }
    Q_INVOKABLE void finishSpeaking() { m_synthesizer->finishCurrent(); }

private:
    TemporaryPreferences m_preferences;
    ResultHistoryManager m_history{*m_preferences.store};
    StandInResponsesServer m_server;
    QNetworkAccessManager m_session;
    OpenAIService m_service{QStringLiteral("test-key"), &m_session, m_server.baseURL()};
    MainViewModel m_viewModel{m_service, m_history, *m_preferences.store};
    MainScreenContext m_context{m_viewModel, m_history};
    RecordingAnalyticsSink m_analytics;
    NotificationCenter m_notifications;
    std::shared_ptr<FakeSpeechSynthesizer> m_synthesizer = std::make_shared<FakeSpeechSynthesizer>(QStringList{"en-US"});
    TextToSpeechHelper m_speech{m_synthesizer, std::make_shared<FakeLanguageIdentifier>(), m_notifications};
    ResultScreenContext m_resultContext{m_service, m_history, SystemClipboard::shared(), m_analytics,
                                        [this]() -> TextToSpeechHelper & { return m_speech; }, m_notifications};
};
