// The binary companion of a stored entry: anything unexpected reads as nothing; what reads is
// the same entry when written again in either form.
#include "FuzzInput.h"

#include "history/ResultHistoryBinaryCodec.h"
#include "history/ResultHistoryModel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzInput::silenceQtLog();
    const auto entry
        = ResultHistoryBinaryCodec::decode(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (!entry)
        return 0;
    const auto again = ResultHistoryBinaryCodec::decode(ResultHistoryBinaryCodec::encode(*entry));
    FUZZ_ASSERT(again && *again == *entry);
    (void)entry->encoded();
    return 0;
}
