#pragma once

class OpenAIService;

// The process's one assistant service, made on first use (on the main thread) from the
// configured "OPENAI_API_KEY" (empty when absent) and API base, on the process's HTTP session.
OpenAIService &sharedOpenAIService();
