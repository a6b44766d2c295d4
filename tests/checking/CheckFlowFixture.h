#pragma once
// A real service talking to the stand-in server, and a real history on a temporary SQLite file.

#include "StandInResponsesServer.h"

#include "assistant/OpenAIService.h"
#include "history/ResultHistoryManager.h"
#include "platform/SqlitePreferencesStore.h"

#include <QNetworkAccessManager>
#include <QTemporaryDir>

#include <memory>

struct CheckFlowFixture {
    QTemporaryDir dir;
    std::unique_ptr<SqlitePreferencesStore> store
        = std::make_unique<SqlitePreferencesStore>(dir.filePath("prefs.sqlite"));
    std::unique_ptr<ResultHistoryManager> history = std::make_unique<ResultHistoryManager>(*store);
    StandInResponsesServer server;
    QNetworkAccessManager session;
    OpenAIService service{QStringLiteral("test-key"), &session, server.baseURL()};

    // The history as a fresh manager reads it back from the file.
    QList<ResultHistoryModel> storedHistory()
    {
        SqlitePreferencesStore reopened(dir.filePath("prefs.sqlite"));
        ResultHistoryManager fresh(reopened);
        return fresh.dataset().toList();
    }

    // A check-shaped answer as the model would send it.
    static QByteArray checkAnswer(const nlohmann::ordered_json &result)
    {
        return ResponsesBody::withText(QString::fromStdString(result.dump()));
    }

    static nlohmann::ordered_json checkJson(const char *corrected,
                                            nlohmann::ordered_json issues = nlohmann::ordered_json::array())
    {
        return {{"language", "en"}, {"corrected", corrected}, {"issues", issues}};
    }

    static nlohmann::ordered_json issue(const char *original, const char *replacement, int occurrence,
                                        const char *type = "spelling")
    {
        return {{"original", original},
                {"replacement", replacement},
                {"occurrence", occurrence},
                {"type", type},
                {"explanation", "Because."}};
    }
};
