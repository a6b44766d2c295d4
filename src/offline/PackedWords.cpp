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

bool PackedWords::containsSorted(QByteArrayView word) const
{
    std::size_t low = 0, high = size();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        const QByteArrayView found = at(middle);
        const int order = std::string_view(found.data(), std::size_t(found.size()))
                              .compare(std::string_view(word.data(), std::size_t(word.size())));
        if (order == 0)
            return true;
        if (order < 0)
            low = middle + 1;
        else
            high = middle;
    }
    return false;
}
