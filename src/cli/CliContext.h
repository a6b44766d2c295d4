#pragma once

#include <QNetworkAccessManager>

#include <memory>

class OpenAIService;
class PreferencesStore;
class ResultHistoryManager;

// The shared objects a command works with: the same preferences file, history and
// assistant configuration as the app.
class CliContext {
public:
    CliContext();
    ~CliContext();

    PreferencesStore &preferences();
    ResultHistoryManager &history();
    OpenAIService &service();

private:
    std::unique_ptr<PreferencesStore> m_preferences;
    std::unique_ptr<ResultHistoryManager> m_history;
    QNetworkAccessManager m_network;
    std::unique_ptr<OpenAIService> m_service;
};
