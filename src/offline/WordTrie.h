#pragma once

#include "offline/TypingErrorModel.h"

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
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
    // Moved, never copied: a trie may point into its own arrays.
    WordTrie(WordTrie &&) = default;
    WordTrie &operator=(WordTrie &&) = default;
    WordTrie(const WordTrie &) = delete;
    WordTrie &operator=(const WordTrie &) = delete;
    ~WordTrie() = default;

    // The trie as it lies in memory, for a cache file; and a trie used in place over such bytes,
    // nothing copied (nothing when they are not a trie over `wordCount` words as this code writes
    // it). `bytes` must be 8-byte aligned and stay alive as long as `keeper` does.
    QByteArray toBytes() const;
    static std::optional<WordTrie> view(QByteArrayView bytes, std::size_t wordCount,
                                        std::shared_ptr<const void> keeper);

    std::vector<Match> search(const std::u32string &typed, const TypingErrorModel &model, float budget) const;
    bool contains(const std::u32string &word) const;
    std::size_t nodeCount() const { return m_nodes.size(); }
    // Every letter the words use, in code point order.
    std::span<const char32_t> alphabet() const { return m_alphabet; }

private:
    WordTrie() = default;
    std::optional<std::uint16_t> indexOf(char32_t letter) const;

    struct Node {
        std::uint16_t letter = 0; // index into m_alphabet
        std::uint32_t firstChild = 0;
        std::uint32_t childCount = 0;
        std::int32_t word = -1;
    };

    // A node from a cache file is trusted only as far as this check goes; a damaged one is skipped.
    bool usable(const Node &node) const;

    // Children of a node are contiguous and sorted by letter; the alphabet holds every letter the
    // words use, sorted. Both point into the vectors below or into a cache file's bytes.
    std::span<const Node> m_nodes;
    std::span<const char32_t> m_alphabet;
    std::size_t m_wordCount = 0;
    std::vector<Node> m_ownNodes;
    std::vector<char32_t> m_ownAlphabet;
    std::shared_ptr<const void> m_keeper; // keeps a cache file's bytes alive
};
