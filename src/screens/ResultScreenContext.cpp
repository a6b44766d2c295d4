/*
 * Turns entry ids into view models wired to the shared services. A screen asks for the result
 * first and passes it to createTools; text and running state then flow from the result to the
 * tools, and tool requests flow back. After a null result, isUnreadable tells a failed read from
 * other causes.
 */
#include "ResultScreenContext.h"

#include "history/ResultHistoryManager.h"

#include <QPointer>
#include <QQmlEngine>
#include <QUuid>

ResultScreenContext::ResultScreenContext(OpenAIServiceProtocol &service, ResultHistoryManager &history,
                                         Clipboard &clipboard, AnalyticsSink &analytics, TextToSpeechHelper &speech,
                                         NotificationCenter &notifications, QObject *parent)
    : QObject(parent)
    , m_service(service)
    , m_history(history)
    , m_clipboard(clipboard)
    , m_analytics(analytics)
    , m_speech(speech)
    , m_notifications(notifications)
{
}

ResultViewModel *ResultScreenContext::createResult(const QString &entryId, QObject *owner)
{
    const QUuid id = QUuid::fromString(entryId);
    if (id.isNull())
        return nullptr;
    const EntryRead entry = m_history.entryWithId(id);
    if (!entry)
        return nullptr;
    auto *viewModel = new ResultViewModel(*entry, m_service, m_history, owner);
    viewModel->setDictionaryAdder(m_offline.addToDictionary);
    QQmlEngine::setObjectOwnership(viewModel, QQmlEngine::CppOwnership);
    return viewModel;
}

bool ResultScreenContext::isUnreadable(const QString &entryId)
{
    const QUuid id = QUuid::fromString(entryId);
    if (id.isNull())
        return false;
    const EntryRead entry = m_history.entryWithId(id);
    // False for an id the history does not hold; a malformed id has already given false above.
    return !entry && entry.error() == EntryReadFailure::unreadable;
}

ResultToolsViewModel *ResultScreenContext::createTools(ResultViewModel *result, QObject *owner)
{
    auto *tools = new ResultToolsViewModel(result && result->isRunning(), m_clipboard, m_analytics, m_speech,
                                           m_notifications, owner);
    QQmlEngine::setObjectOwnership(tools, QQmlEngine::CppOwnership);
    if (m_offline.modelUnavailableReason)
        tools->setModelUnavailableReason(m_offline.modelUnavailableReason());
    if (result) {
        // The panel works on the result's current text and is idle exactly while the result is.
        tools->setText(result->text());
        // With `tools` as context the connection ends when either object goes, so the captured raw
        // pointers are not used after deletion.
        connect(result, &ResultViewModel::textChanged, tools, [tools, result] { tools->setText(result->text()); });
        connect(result, &ResultViewModel::isRunningChanged, tools,
                [tools, result] { tools->setIsRunning(result->isRunning()); });
        // This callback is no connection and stays with the panel, hence the QPointer: once the
        // result is gone, a request does nothing.
        tools->setReturnResult([target = QPointer<ResultViewModel>(result)](const ResultToolResponseModel &request) {
            if (target)
                target->runTool(request);
        });
    }
    return tools;
}
