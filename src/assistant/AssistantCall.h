#pragma once

#include "assistant/OpenAiAssistants.h"

#include <QString>

// The pieces of one service call for a tool request: the user's text travels as the only
// input message, every parameter only inside the instructions.
struct AssistantCall {
    OpenAiAssistants assistant;
    QString text; // the "text" value of the request, or empty
    QString instructions; // completed from the rest of the request
    bool structured = false; // true: sendStructured with the check format; false: sendText with no history

    // Takes "text" out of the content and completes the instructions from what remains.
    static AssistantCall forToolRequest(OpenAiAssistants assistant, AssistantContent content);

    bool operator==(const AssistantCall &) const = default;
};
