// A stored history entry in its JSON form (another program or a damaged disk may have written
// it): it decodes or is refused, and a decoded entry survives both stored forms unchanged.
#include "FuzzInput.h"

#include "history/ResultHistoryBinaryCodec.h"
#include "history/ResultHistoryModel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzInput::silenceQtLog();
    const auto entry = ResultHistoryModel::decoded(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (!entry)
        return 0;
    const auto again = ResultHistoryModel::decoded(entry->encoded());
    FUZZ_ASSERT(again && *again == *entry);
    const auto binary = ResultHistoryBinaryCodec::decode(ResultHistoryBinaryCodec::encode(*entry));
    FUZZ_ASSERT(binary && *binary == *entry);
    return 0;
}
