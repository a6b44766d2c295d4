#pragma once

#include "offline/TypingErrorModel.h"

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A prefix tree over a word list (lower-case code points) that finds the words within a
// typing-error budget of a misspelling, walking the tree once with one row of a weighted
// edit-distance table per depth, and leaving a branch as soon as every cell of its row is over
// budget.
class WordTrie {
public:
    struct Match {
        std::uint32_t word = 0; // index into the list given to build()
        float cost = 0.0f;
    };

    // `words` need not be sorted or unique; the first index of a repeated word is kept.
    explicit WordTrie(const std::vector<std::u32string> &words);

    // A compact copy for a cache file, and the trie read back from one (nothing when the bytes
    // are not a trie over `wordCount` words as this code writes it).
    QByteArray toBytes() const;
    static std::optional<WordTrie> fromBytes(QByteArrayView bytes, std::size_t wordCount);

    std::vector<Match> search(const std::u32string &typed, const TypingErrorModel &model, float budget) const;
    bool contains(const std::u32string &word) const;
    std::size_t nodeCount() const { return m_nodes.size(); }
    // Every letter the words use, in code point order.
    const std::vector<char32_t> &alphabet() const { return m_alphabet; }

private:
    WordTrie() = default;
    std::optional<std::uint16_t> indexOf(char32_t letter) const;

    struct Node {
        std::uint16_t letter = 0; // index into m_alphabet
        std::uint32_t firstChild = 0;
        std::uint32_t childCount = 0;
        std::int32_t word = -1;
    };

    std::vector<Node> m_nodes; // children of a node are contiguous and sorted by letter
    std::vector<char32_t> m_alphabet; // every letter the words use, sorted
};
