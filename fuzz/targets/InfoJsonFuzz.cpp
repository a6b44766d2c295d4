// The configuration file: whatever it holds, reading it gives its string members or nothing.
#include "FuzzInput.h"

#include "platform/AppInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzInput::silenceQtLog();
    const auto values = AppInfo::stringMembers(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)),
                                               QStringLiteral("Info.json"));
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        FUZZ_ASSERT(!it.value().isNull());
    return 0;
}
