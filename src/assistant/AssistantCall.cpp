/*
 * Takes the user's text out of the content first, so the instructions are completed without it.
 */
#include "assistant/AssistantCall.h"

AssistantCall AssistantCall::forToolRequest(OpenAiAssistants assistant, AssistantContent content)
{
    const QString text = content.take(QStringLiteral("text"));
    return AssistantCall{assistant, text, assistant.instructions(content), assistant.isStructured()};
}
