/*
 * Builds a prefix tree as one flat array of nodes and searches it for words that a misspelling
 * could stand for. The constructor sorts the words and fills arrays of its own, while view()
 * points at bytes laid out by toBytes(); both reach the data through the same two spans, so
 * contains() and search() work alike on either. Letters are handled as indexes into a sorted
 * alphabet. Nodes in viewed bytes are not checked on opening, so each lookup tests a node before
 * following its links.
 */
#include "offline/WordTrie.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <type_traits>

WordTrie::WordTrie(const std::vector<std::u32string> &words)
{
    for (const auto &word : words)
        m_ownAlphabet.insert(m_ownAlphabet.end(), word.begin(), word.end());
    std::sort(m_ownAlphabet.begin(), m_ownAlphabet.end());
    m_ownAlphabet.erase(std::unique(m_ownAlphabet.begin(), m_ownAlphabet.end()), m_ownAlphabet.end());

    std::vector<std::uint32_t> order(words.size());
    std::iota(order.begin(), order.end(), 0u);
    // Sorting indexes leaves `words` untouched, and a stable sort keeps repeated words in list
    // order, so the smallest index is the one stored in the node.
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) { return words[a] < words[b]; });

    // Breadth-first: each pending node covers a run of `order` that shares its prefix of `depth` letters.
    struct Pending {
        std::uint32_t node;
        std::size_t begin, end, depth;
    };
    // Node 0 is the root; its letter is not read, because the walks start from its children.
    m_ownNodes.push_back(Node{});
    std::vector<Pending> queue{{0, 0, order.size(), 0}};
    for (std::size_t q = 0; q < queue.size(); ++q) {
        // A copy, not a reference: the push_back below may reallocate the queue.
        const Pending current = queue[q];
        std::size_t index = current.begin;
        // Words that end here come first in sorted order.
        while (index < current.end && words[order[index]].size() == current.depth) {
            if (m_ownNodes[current.node].word < 0)
                m_ownNodes[current.node].word = std::int32_t(order[index]);
            ++index;
        }
        // All children of this node are appended before the next pending node is taken, which
        // makes them one contiguous run. For "an", "at", "be" the root is 0, a and b are 1 and 2,
        // n and t under a are 3 and 4, and e under b is 5.
        const auto firstChild = std::uint32_t(m_ownNodes.size());
        std::uint32_t childCount = 0;
        while (index < current.end) {
            const char32_t letter = words[order[index]][current.depth];
            std::size_t runEnd = index;
            while (runEnd < current.end && words[order[runEnd]][current.depth] == letter)
                ++runEnd;
            Node child;
            // The alphabet holds every letter of the words, so the letter is found there.
            child.letter = std::uint16_t(std::lower_bound(m_ownAlphabet.begin(), m_ownAlphabet.end(), letter)
                                         - m_ownAlphabet.begin());
            m_ownNodes.push_back(child);
            queue.push_back({std::uint32_t(m_ownNodes.size() - 1), index, runEnd, current.depth + 1});
            ++childCount;
            index = runEnd;
        }
        // The node is addressed by index again because appending children may have moved the
        // array.
        m_ownNodes[current.node].firstChild = firstChild;
        m_ownNodes[current.node].childCount = childCount;
    }
    std::vector<Pending>().swap(queue);
    // The spans are set only once the vectors have stopped growing. Moving a vector hands over its
    // buffer, so they stay valid when the trie is moved.
    m_nodes = m_ownNodes;
    m_alphabet = m_ownAlphabet;
    m_wordCount = words.size();
}

bool WordTrie::usable(const Node &node) const
{
    // The sum is taken in 64 bits so that two large 32-bit values cannot wrap round to a small
    // one. A leaf may have firstChild equal to the node count, with no children, hence <=.
    return std::uint64_t(node.firstChild) + node.childCount <= m_nodes.size()
        && (node.word < 0 || std::size_t(node.word) < m_wordCount);
}

std::optional<std::uint16_t> WordTrie::indexOf(char32_t letter) const
{
    const auto found = std::lower_bound(m_alphabet.begin(), m_alphabet.end(), letter);
    if (found == m_alphabet.end() || *found != letter)
        return std::nullopt;
    return std::uint16_t(found - m_alphabet.begin());
}

bool WordTrie::contains(const std::u32string &word) const
{
    std::uint32_t node = 0;
    for (const char32_t letter : word) {
        const auto index = indexOf(letter);
        if (!index)
            return false;
        const Node &current = m_nodes[node];
        if (!usable(current))
            return false;
        const auto begin = m_nodes.begin() + current.firstChild;
        const auto end = begin + current.childCount;
        // Binary search relies on siblings being sorted by letter index, which follows code point
        // order.
        const auto found
            = std::lower_bound(begin, end, *index, [](const Node &n, std::uint16_t l) { return n.letter < l; });
        if (found == end || found->letter != *index)
            return false;
        node = std::uint32_t(found - m_nodes.begin());
    }
    // Reaching a node proves only that the word is a prefix; a word index of 0 or more marks a
    // complete word.
    return m_nodes[node].word >= 0 && usable(m_nodes[node]);
}

std::vector<WordTrie::Match> WordTrie::search(const std::u32string &typed, const TypingErrorModel &model,
                                              float budget) const
{
    const std::size_t m = typed.size();
    const std::size_t letters = m_alphabet.size();
    const auto at = [&](std::size_t j) { return j >= 1 && j <= m ? typed[j - 1] : char32_t(0); };

    // The model's costs for this word, looked up once per typed position and dictionary letter
    // instead of once per cell of the walk.
    std::vector<float> substitution((m + 1) * letters), extra((m + 1) * letters), missing((m + 2) * letters);
    // Tables are indexed as position * letters + letter index. Position 0 has no typed letter, so
    // only `missing` is filled there.
    for (std::size_t j = 0; j <= m + 1; ++j) {
        for (std::size_t a = 0; a < letters; ++a) {
            const char32_t letter = m_alphabet[a];
            if (j >= 1 && j <= m) {
                substitution[j * letters + a] = model.substitution(at(j), letter);
                extra[j * letters + a] = model.extraLetter(at(j), at(j - 1), letter);
            }
            // Left out before typed position j+1 (the `before` letter is the walk's own, checked there).
            missing[j * letters + a] = model.missingLetter(letter, 0, at(j + 1));
        }
    }
    // The largest 16-bit value marks a typed letter that the alphabet lacks, so it matches no
    // dictionary letter in the swap test.
    std::vector<std::uint16_t> typedIndex(m + 2, std::uint16_t(-1));
    for (std::size_t j = 1; j <= m; ++j)
        typedIndex[j] = indexOf(at(j)).value_or(std::uint16_t(-1));

    // A left-out letter costs at least 0.35, which limits how much longer than the typed word a
    // match can be. With 5 typed letters and a budget of 1.0 this gives 5 + 2 + 2 = 9.
    const std::size_t maxDepth = m + std::size_t(budget / 0.35f) + 2;
    // rows[d][j]: cheapest way to type typed[0, j) when the meant word starts with the current
    // prefix of d letters; prefix[d] is the index of the d-th letter of that prefix (1-based).
    std::vector<float> rows((maxDepth + 1) * (m + 1));
    std::vector<std::uint16_t> prefix(maxDepth + 1, std::uint16_t(-1));
    rows[0] = 0.0f;
    // Row 0 has no meant letters yet, so each typed letter counts as extra; the first-letter
    // penalty is added once and carried along by the running sum.
    for (std::size_t j = 1; j <= m; ++j)
        rows[j] = rows[j - 1] + model.extraLetter(at(j), at(j - 1), at(j + 1))
            + (j == 1 ? model.firstLetterPenalty() : 0.0f);
    // The cost of a doubled letter typed once is the same for every letter, so any equal pair
    // serves to fetch it. The `missing` table was filled without a preceding letter and does not
    // cover this case.
    const float doubled = model.missingLetter(U'a', U'a', 0);
    const float transposition = model.transposition();
    const float firstPenalty = model.firstLetterPenalty();

    std::vector<Match> matches;
    struct Frame {
        std::uint32_t node;
        std::uint32_t depth;
    };
    std::vector<Frame> stack;
    const Node &root = m_nodes[0];
    if (!usable(root))
        return matches;
    for (std::uint32_t c = 0; c < root.childCount; ++c)
        stack.push_back({root.firstChild + c, 1});

    // Depth-first order lets all branches share one set of rows: a subtree writes only at its own
    // depth and below, so the parent's row is still intact when the next sibling is popped.
    while (!stack.empty()) {
        const Frame frame = stack.back();
        stack.pop_back();
        const Node &node = m_nodes[frame.node];
        // A letter index outside the alphabet would read past the cost tables.
        if (!usable(node) || node.letter >= letters)
            continue;
        const std::size_t d = frame.depth;
        const std::uint16_t letter = node.letter;
        prefix[d] = letter;
        const std::uint16_t before = prefix[d - 1];
        const float *above = &rows[(d - 1) * (m + 1)];
        float *row = &rows[d * (m + 1)];
        const float *twoAbove = d >= 2 ? &rows[(d - 2) * (m + 1)] : nullptr;
        const float penalty = d == 1 ? firstPenalty : 0.0f;

        const auto missingCost
            = [&](std::size_t j) { return letter == before ? doubled : missing[j * letters + letter]; };
        // Column 0 means nothing has been typed yet, so every meant letter so far was left out.
        row[0] = above[0] + missingCost(0) + penalty;
        float best = row[0];
        for (std::size_t j = 1; j <= m; ++j) {
            float cost = above[j - 1] + substitution[j * letters + letter]
                + (j == 1 && typedIndex[1] != letter ? penalty : 0.0f);
            cost = std::min(cost, above[j] + missingCost(j));
            cost = std::min(cost, row[j - 1] + extra[j * letters + letter]);
            // The swap reaches back two rows and two columns. For "teh" against "the", at d = 3
            // and j = 3, the cost is 0 for the matching "t" plus 0.45. Equal letters are excluded
            // because swapping them changes nothing.
            if (twoAbove && j >= 2 && typedIndex[j] == before && typedIndex[j - 1] == letter && letter != before)
                cost = std::min(cost, twoAbove[j - 2] + transposition);
            row[j] = cost;
            best = std::min(best, cost);
        }
        if (node.word >= 0 && row[m] <= budget)
            matches.push_back({std::uint32_t(node.word), row[m]});
        // The depth limit keeps the next row inside `rows`, and it also ends the walk if links in
        // damaged bytes form a loop.
        if (best > budget || d >= maxDepth)
            continue;
        for (std::uint32_t c = 0; c < node.childCount; ++c)
            stack.push_back({node.firstChild + c, std::uint32_t(d + 1)});
    }
    // Matches come in walk order, not sorted by cost.
    return matches;
}

namespace {

// The layout of toBytes(): the two counts, then the alphabet, then the nodes at an 8-byte
// boundary, each array as it lies in memory.
struct Header {
    std::uint64_t letters = 0;
    std::uint64_t nodes = 0;
};

constexpr std::size_t alignedTo8(std::size_t size)
{
    // Rounds up to a multiple of 8: a 16-byte header and three 4-byte letters make 28, so the
    // nodes start at 32.
    return (size + 7) & ~std::size_t(7);
}

} // namespace

QByteArray WordTrie::toBytes() const
{
    // The nodes are written as raw memory, so a change to Node's size changes the file layout.
    static_assert(std::is_trivially_copyable_v<Node> && sizeof(Node) == 16 && alignof(Node) <= 8);
    const Header header{m_alphabet.size(), m_nodes.size()};
    const std::size_t nodesAt = alignedTo8(sizeof header + m_alphabet.size_bytes());
    QByteArray out(qsizetype(nodesAt + m_nodes.size_bytes()), '\0');
    std::memcpy(out.data(), &header, sizeof header);
    std::memcpy(out.data() + sizeof header, m_alphabet.data(), m_alphabet.size_bytes());
    std::memcpy(out.data() + nodesAt, m_nodes.data(), m_nodes.size_bytes());
    return out;
}

// Checks only the header, alignment and total size, so opening takes the same time for any number
// of nodes. `wordCount` is kept as the limit for word indexes in usable().
std::optional<WordTrie> WordTrie::view(QByteArrayView bytes, std::size_t wordCount, std::shared_ptr<const void> keeper)
{
    Header header;
    if (std::size_t(bytes.size()) < sizeof header || reinterpret_cast<std::uintptr_t>(bytes.data()) % 8 != 0)
        return std::nullopt;
    std::memcpy(&header, bytes.data(), sizeof header);
    const auto size = std::uint64_t(bytes.size());
    // Counts are checked one by one so that no product can overflow.
    if (header.letters > size / sizeof(char32_t) || header.nodes > size / sizeof(Node) || header.nodes == 0)
        return std::nullopt;
    const std::size_t nodesAt = alignedTo8(sizeof header + header.letters * sizeof(char32_t));
    // The size must match exactly, so bytes that are cut short or have something appended are
    // refused. At least one node is required above because the lookups read the root
    // unconditionally.
    if (nodesAt + header.nodes * sizeof(Node) != size)
        return std::nullopt;
    WordTrie trie;
    // The bytes were written from these very types by toBytes(), at aligned offsets.
    trie.m_alphabet = {reinterpret_cast<const char32_t *>(bytes.data() + sizeof header), header.letters};
    trie.m_nodes = {reinterpret_cast<const Node *>(bytes.data() + nodesAt), header.nodes};
    trie.m_wordCount = wordCount;
    // Sharing ownership here keeps the bytes under both spans alive for as long as the trie; its
    // own vectors stay empty.
    trie.m_keeper = std::move(keeper);
    return trie;
}
