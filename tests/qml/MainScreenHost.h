#pragma once
// The main screen's world for the QML tests: a real MainViewModel on a real OpenAIService that
// talks to a stand-in server on 127.0.0.1, a real history in a temporary SQLite file, and the
// real (offscreen) clipboard. QML drives and inspects it through the invokables.

#include "MainScreenContext.h"
#include "StandInResponsesServer.h"
#include "TemporaryPreferences.h"
#include "assistant/OpenAIService.h"
#include "checking/MainViewModel.h"
#include "history/ResultHistoryManager.h"

#include <QNetworkAccessManager>
#include <QObject>

class MainScreenHost : public QObject {
    Q_OBJECT
public:
    MainScreenHost();

    MainScreenContext &context() { return m_context; }

    // Back to a fresh start: empty text and history, no flags, nothing selected, no queued answers.
    Q_INVOKABLE void reset();
    // Adds entries at the front of the history, the last given ending up first.
    Q_INVOKABLE void addEntries(const QStringList &correctedTexts);
    Q_INVOKABLE QString entryId(int position) const;
    // The corrected texts as the history file holds them, newest first.
    Q_INVOKABLE QStringList storedCorrectedTexts();
    Q_INVOKABLE QString selectedCorrected() const;
    // The next check's answer, sent after `delayMs`.
    Q_INVOKABLE void answerNextCheck(const QString &corrected, int delayMs);
    Q_INVOKABLE int requestCount() const { return int(m_server.requests().size()); }
    // The clipboard; `repeat` copies of `text` (a several-megabyte clipboard is built here, not in JS).
    Q_INVOKABLE void setClipboard(const QString &text, int repeat = 1);
    Q_INVOKABLE void clearClipboard();

private:
    TemporaryPreferences m_preferences;
    ResultHistoryManager m_history{*m_preferences.store};
    StandInResponsesServer m_server;
    QNetworkAccessManager m_session;
    OpenAIService m_service{QStringLiteral("test-key"), &m_session, m_server.baseURL()};
    MainViewModel m_viewModel{m_service, m_history, *m_preferences.store};
    MainScreenContext m_context{m_viewModel, m_history};
};
