#pragma once

#include "assistant/OpenAiAssistants.h"

#include <QString>

// The fixed instructions texts, kept byte for byte apart from the logic that completes them.
namespace AssistantInstructions {

// The assistant's own text, before any parameter line or output-shape block.
QString ownText(OpenAiAssistants assistant);
QString outputShapeSuffix();

} // namespace AssistantInstructions
