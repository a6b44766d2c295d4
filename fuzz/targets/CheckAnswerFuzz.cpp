// A model's check answer as the service reads it: code fence stripped, then the JSON read as a
// result. Whatever the model says decodes or fails with a description; what decodes is written
// and read back unchanged.
#include "FuzzInput.h"

#include "assistant/OpenAIService.h"
#include "text/SpellCheckResult.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzInput::silenceQtLog();
    const QString answer = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QByteArray stripped = OpenAIService::stripCodeFence(answer).toUtf8();
    const auto result
        = SpellCheckResult::fromJsonText(std::string_view(stripped.constData(), std::size_t(stripped.size())));
    if (!result) {
        FUZZ_ASSERT(!result.error().isEmpty());
        return 0;
    }
    const std::string written = result->toJson().dump();
    const auto reread = SpellCheckResult::fromJsonText(written);
    FUZZ_ASSERT(reread && *reread == *result);
    return 0;
}
