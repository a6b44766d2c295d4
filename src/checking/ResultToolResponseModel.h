#pragma once

#include "assistant/OpenAiAssistants.h"

#include <QString>

#include <optional>

// One text-tool request: which assistant to ask, with what, and how its answer is recorded.
struct ResultToolResponseModel {
    OpenAiAssistants tool;
    // Always "text"; plus "language", "style" or "tone" for the tools that take one.
    AssistantContent content;
    // The tool's name; becomes the process of the step the answer creates.
    QString process;
    // The chosen language, style or tone, or empty.
    QString subProcess;
    // Title of an answer shown as a popup.
    std::optional<QString> popupTitle;

    bool operator==(const ResultToolResponseModel &) const = default;
};
