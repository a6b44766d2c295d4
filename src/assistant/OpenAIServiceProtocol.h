#pragma once

#include "assistant/OpenAIError.h"
#include "assistant/ResponsesWireModel.h"
#include "text/SpellCheckResult.h"

#include <QList>
#include <QString>

#include <expected>
#include <functional>

// How view models hold the assistant service. Both operations return at once and call
// `done` exactly once, on the thread that made the call, with the answer or the failure.
class OpenAIServiceProtocol {
public:
    using TextOutcome = std::expected<QString, ServiceFailure>;
    using StructuredOutcome = std::expected<SpellCheckResult, ServiceFailure>;

    virtual ~OpenAIServiceProtocol() = default;

    virtual void sendText(const QString &text, const QList<ChatMessage> &history, const QString &instructions,
                          std::function<void(TextOutcome)> done)
        = 0;
    virtual void sendStructured(const QString &text, const QString &instructions,
                                const OpenAITextFormat::Format &format, std::function<void(StructuredOutcome)> done)
        = 0;
    // Aborts the request in flight, if any; its caller receives `cancelled`.
    virtual void cancelCurrentTask() = 0;
};
