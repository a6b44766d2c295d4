// The Responses API body: any bytes decode to a response or a description, never a crash.
#include "FuzzInput.h"

#include "assistant/ResponsesWireModel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzInput::silenceQtLog();
    const auto response
        = OpenAIResponse::fromJsonBytes(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (response)
        (void)response->outputText();
    else
        FUZZ_ASSERT(!response.error().isEmpty());
    return 0;
}
