#include "offline/PackedWords.h"

#include <string_view>

PackedWords::PackedWords(std::span<const std::uint32_t> ends, const char *text)
    : m_ends(ends)
    , m_text(text)
{
}

PackedWords::PackedWords(const Builder &builder)
    : PackedWords(builder.ends, builder.text.constData())
{
}

QByteArrayView PackedWords::at(std::size_t index) const
{
    if (index + 1 >= m_ends.size())
        return {};
    const std::uint32_t begin = m_ends[index], end = m_ends[index + 1];
    if (begin > end || end > m_ends.back())
        return {};
    return {m_text + begin, qsizetype(end - begin)};
}

namespace {

std::string_view viewOf(QByteArrayView bytes)
{
    return {bytes.data(), std::size_t(bytes.size())};
}

} // namespace

bool PackedWords::containsSorted(QByteArrayView word) const
{
    const auto [first, last] = equalRangeSorted(word);
    return first < last;
}

std::pair<std::size_t, std::size_t> PackedWords::equalRangeSorted(QByteArrayView word) const
{
    const std::string_view wanted = viewOf(word);
    // The first word not less than `wanted`, then the first greater than it.
    const auto bound = [&](bool past) {
        std::size_t low = 0, high = size();
        while (low < high) {
            const std::size_t middle = low + (high - low) / 2;
            const int order = viewOf(at(middle)).compare(wanted);
            if (order < 0 || (past && order == 0))
                low = middle + 1;
            else
                high = middle;
        }
        return low;
    };
    const std::size_t first = bound(false);
    return {first, bound(true)};
}
