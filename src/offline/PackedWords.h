#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

// Words in UTF-8 one after another, with where each ends: how the suggestion index keeps its
// word lists, so that a cache file's list is used where it lies and a word is decoded only when
// it is wanted. A list read from a file is checked only as far as each access needs.
class PackedWords {
public:
    // A list to fill, owning its bytes.
    struct Builder {
        QByteArray text;
        std::vector<std::uint32_t> ends{0};
        void append(QByteArrayView word)
        {
            text += word;
            ends.push_back(std::uint32_t(text.size()));
        }
    };

    PackedWords() = default;
    // `ends` starts with 0 and holds one more entry than there are words; both point into bytes
    // that outlive the list.
    PackedWords(std::span<const std::uint32_t> ends, const char *text);
    explicit PackedWords(const Builder &builder);

    std::size_t size() const { return m_ends.empty() ? 0 : m_ends.size() - 1; }
    std::span<const std::uint32_t> ends() const { return m_ends; }
    QByteArrayView text() const { return {m_text, qsizetype(m_ends.empty() ? 0 : m_ends.back())}; }
    // Word `index`; empty past the end or where the ends are damaged.
    QByteArrayView at(std::size_t index) const;
    // Whether `word` is in a list sorted byte by byte (as std::string_view orders).
    bool containsSorted(QByteArrayView word) const;
    // The indexes [first, second) of the words equal to `word` in such a list.
    std::pair<std::size_t, std::size_t> equalRangeSorted(QByteArrayView word) const;

private:
    std::span<const std::uint32_t> m_ends;
    const char *m_text = nullptr;
};
