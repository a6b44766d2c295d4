#pragma once

#include "checking/ResultToolsViewModel.h"
#include "checking/ResultViewModel.h"

#include <QObject>
#include <QString>

#include <functional>

class AnalyticsSink;
class Clipboard;
class NotificationCenter;
class OpenAIServiceProtocol;
class ResultHistoryManager;
class TextToSpeechHelper;

// Builds the view models of a result screen on the objects the application shares (tests bring
// their own). Each screen asks for its own and gives itself as their owner, so they go with it.
class ResultScreenContext : public QObject {
    Q_OBJECT
public:
    ResultScreenContext(OpenAIServiceProtocol &service, ResultHistoryManager &history, Clipboard &clipboard,
                        AnalyticsSink &analytics, TextToSpeechHelper &speech, NotificationCenter &notifications,
                        QObject *parent = nullptr);

    // What the offline check adds to a result screen: words taught from its review, and why the
    // tools that need the model are off (empty when they are on).
    struct OfflineSupport {
        std::function<void(const QString &text, const QString &word)> addToDictionary;
        std::function<QString()> modelUnavailableReason;
    };
    void setOfflineSupport(OfflineSupport support) { m_offline = std::move(support); }

    // The entry with this id, opened on its last step; nothing when the history holds no such
    // entry or its stored form cannot be read (then no tool may run on it: it is kept as stored).
    Q_INVOKABLE ResultViewModel *createResult(const QString &entryId, QObject *owner);
    // The history holds the entry, but what is stored cannot be read.
    Q_INVOKABLE bool isUnreadable(const QString &entryId);
    // The tools panel of a result: it hands each request to `result`.
    Q_INVOKABLE ResultToolsViewModel *createTools(ResultViewModel *result, QObject *owner);

private:
    OpenAIServiceProtocol &m_service;
    ResultHistoryManager &m_history;
    Clipboard &m_clipboard;
    AnalyticsSink &m_analytics;
    TextToSpeechHelper &m_speech;
    NotificationCenter &m_notifications;
    OfflineSupport m_offline;
};
