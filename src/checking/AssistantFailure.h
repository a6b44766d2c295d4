#pragma once

#include "assistant/OpenAIError.h"

#include <QString>

// What the user is told about a check or tool that ended without an answer, in the interface
// language, and what the screens may offer with it.
struct AssistantFailure {
    QString message; // one plain sentence for the window
    QString logDescription; // the untranslated description for the "Error: " log line
    bool concernsSettings = false; // a missing or refused key, or an unusable service address
    bool isCancellation = false; // the user stopped it; nothing is shown

    static AssistantFailure from(const ServiceFailure &failure);
    // A plain answer that is empty or only blank: nothing usable came back.
    static AssistantFailure emptyAnswer();

    // Whether a failed structured request is worth asking once more as plain text. Not after a
    // refused key, a rate limit or a cancel: the plain request would end the same way.
    static bool asksAgainPlainly(const ServiceFailure &failure);
};
