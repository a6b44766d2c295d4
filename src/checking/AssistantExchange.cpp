#include "checking/AssistantExchange.h"
#include "platform/LogCategories.h"

#include "assistant/OpenAIServiceProtocol.h"

#include <QtDebug>

#include <memory>

namespace {

void fail(const AssistantAnswerHandlers &handlers, const AssistantFailure &failure)
{
    qCInfo(lcChecking).noquote() << "Error: " + failure.logDescription;
    handlers.failed(failure);
}

void askPlainly(OpenAIServiceProtocol &service, const QString &text, const QString &instructions,
                const std::shared_ptr<const AssistantAnswerHandlers> &handlers)
{
    service.sendText(
        text, {}, instructions,
        [handlers](OpenAIServiceProtocol::TextOutcome answer) {
            if (!answer)
                fail(*handlers, AssistantFailure::from(answer.error()));
            else if (answer->trimmed().isEmpty()) // a refusal or an answer cut short
                fail(*handlers, AssistantFailure::emptyAnswer());
            else
                handlers->plain(*answer);
        },
        handlers->arriving);
}

} // namespace

void askAssistant(OpenAIServiceProtocol &service, const QString &text, const QString &instructions, bool structured,
                  AssistantAnswerHandlers handlers)
{
    auto shared = std::make_shared<const AssistantAnswerHandlers>(std::move(handlers));
    if (!structured) {
        askPlainly(service, text, instructions, shared);
        return;
    }
    service.sendStructured(
        text, instructions, spellCheckFormat(),
        [&service, text, instructions, shared](OpenAIServiceProtocol::StructuredOutcome answer) {
            if (answer) {
                shared->structured(*answer);
                return;
            }
            if (!AssistantFailure::asksAgainPlainly(answer.error())) {
                fail(*shared, AssistantFailure::from(answer.error()));
                return;
            }
            if (shared->restarting)
                shared->restarting();
            askPlainly(service, text, instructions, shared);
        },
        shared->arriving);
}
