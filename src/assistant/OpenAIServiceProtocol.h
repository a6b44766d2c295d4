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
// Before that, while the answer is being written, `arriving` (when given) receives each piece of
// text added to it on the same thread: the answer's text for sendText, the check's corrected
// text for sendStructured. The pieces are a preview: only `done` gives the answer.
class OpenAIServiceProtocol {
public:
    using TextOutcome = std::expected<QString, ServiceFailure>;
    using StructuredOutcome = std::expected<SpellCheckResult, ServiceFailure>;
    using Arriving = std::function<void(const QString &added)>;

    virtual ~OpenAIServiceProtocol() = default;

    virtual void sendText(const QString &text, const QList<ChatMessage> &history, const QString &instructions,
                          std::function<void(TextOutcome)> done, Arriving arriving = {})
        = 0;
    virtual void sendStructured(const QString &text, const QString &instructions,
                                const OpenAITextFormat::Format &format, std::function<void(StructuredOutcome)> done,
                                Arriving arriving = {})
        = 0;
    // Aborts the request in flight, if any; its caller receives `cancelled`.
    virtual void cancelCurrentTask() = 0;
};
