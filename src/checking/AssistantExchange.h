#pragma once

#include "checking/AssistantFailure.h"
#include "text/SpellCheckResult.h"

#include <QString>

#include <functional>

class OpenAIServiceProtocol;

// Where the outcome of one question to an assistant goes; exactly one of them runs, once.
// Before it, `arriving` (when set) receives the answer's text piece by piece as it is written (a
// check's corrected text), and `restarting` says that the pieces so far are void: the question is
// asked once more, plainly.
struct AssistantAnswerHandlers {
    std::function<void(const SpellCheckResult &)> structured;
    std::function<void(const QString &)> plain;
    std::function<void(const AssistantFailure &)> failed;
    std::function<void(const QString &added)> arriving = {};
    std::function<void()> restarting = {};
};

// Asks an assistant as the check and the tools do: in the check shape first when `structured`,
// then once more for plain text when that failed in a way a plain request could mend. A plain
// answer that is empty or only blank is a failure. A final failure writes the "Error: " line to
// the log before `failed` runs. The service must outlive the exchange.
void askAssistant(OpenAIServiceProtocol &service, const QString &text, const QString &instructions, bool structured,
                  AssistantAnswerHandlers handlers);
