#pragma once

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace nuspell {
inline namespace v5 {
class Dictionary;
}
} // namespace nuspell

struct SuggestionIndex;

// Judges words on an excerpt of a dictionary: its .aff file whole and, of its .dic file, only the
// lines whose stems the words' affixes and parts can lead back to (from the suggestion index's
// tables, when it has them: SuggestionIndex::Excerpts::usable). The dictionary library reads such
// an excerpt in a few milliseconds, where the whole of a large dictionary takes a tenth of a second
// or more, and it judges those words exactly as the whole dictionary does: every stem the library
// could derive them from is in it, and its .aff file uses nothing that looks beyond those stems.
class DictionaryExcerpt {
public:
    // `index` must outlive the excerpt.
    DictionaryExcerpt(const SuggestionIndex &index, QString affPath);
    DictionaryExcerpt(const DictionaryExcerpt &) = delete;
    DictionaryExcerpt &operator=(const DictionaryExcerpt &) = delete;
    ~DictionaryExcerpt();

    // Makes the excerpt serve these words too (read again only when they need more stems). False:
    // the dictionary could not be read so.
    bool expect(const QStringList &words);
    // Whether the dictionary accepts `word` (with the plain apostrophe); nothing when it cannot tell.
    std::optional<bool> spells(const QString &word);

    // The keys (SuggestionIndex::stemKey) of every stem `word` could be made of.
    QSet<QByteArray> rootsOf(const QString &word) const;
    // How many .dic lines the excerpt holds now.
    std::size_t lineCount() const { return m_lines.size(); }

private:
    // The keys of the stems one part of a word could come from, undoing its affixes.
    const QSet<QByteArray> &partRoots(const QString &part) const;
    bool cover(const QString &word, std::set<std::uint32_t> &lines) const;
    bool read();

    const SuggestionIndex &m_index;
    QString m_affPath;
    qsizetype m_longestPrefix, m_longestSuffix, m_longestOuterSuffix; // what an affix adds, at most
    QStringList m_conversions; // input conversions: from, to, ...
    QStringList m_breaks; // break patterns without their anchors
    mutable QHash<QString, QSet<QByteArray>> m_partRoots; // parts recur across a word's candidates
    mutable QSet<QByteArray> m_lookedUp; // roots whose lines are in m_lines
    std::optional<QByteArray> m_aff; // read once
    std::set<std::uint32_t> m_lines; // what the excerpt holds
    QSet<QString> m_covered; // the words it serves
    std::unique_ptr<nuspell::Dictionary> m_dictionary;
    bool m_failed = false;
};
