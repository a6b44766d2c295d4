// A "Retry-After" header value, parsed and shown in the rate-limit message: no value, however
// large, tiny or odd, makes the conversion to whole seconds undefined.
#include "FuzzInput.h"

#include "assistant/OpenAIService.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzInput::silenceQtLog();
    const auto seconds
        = OpenAIService::parseRetryAfter(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    const QString message = OpenAIService::errorForStatus(429, seconds).errorDescription();
    FUZZ_ASSERT(message.startsWith(QStringLiteral("Rate limited by OpenAI. ")));
    return 0;
}
