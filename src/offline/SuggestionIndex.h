#pragma once

#include "offline/PackedWords.h"
#include "offline/WordTrie.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <optional>

struct AffixWordList;

// What the offline check reads once per dictionary: its word forms in lower case in a prefix
// tree for suggestions, its keyboard rows, its replacement table, and the forms the dictionary
// accepted as written (and capitalised) when the index was made. Making it takes a moment, so it
// is kept in a cache file that is used as long as the dictionary's files are unchanged. The file
// is laid out as the index lies in memory: opening it maps it and reads only a short header, and
// a word form is decoded only when a search finds it.
struct SuggestionIndex {
    // Whether a word (UTF-8) is correct, asked of the dictionary itself.
    using Judge = std::function<bool(QByteArrayView)>;

    QString keyboardRows;
    QStringList replacements;
    std::shared_ptr<const WordTrie> trie; // its word indexes are form indexes
    bool complete = true; // false: the dictionary has more forms than the tree holds

    // What excerpts of the dictionary are made from (see DictionaryExcerpt). Texts are keys
    // (stemKey()); each list of pairs is sorted by its first and holds the second beside it.
    struct Excerpts {
        bool usable = false; // false: the dictionary is always read whole
        bool compounds = false;
        bool sharpS = false;
        PackedWords stemKeys, stemLines; // every .dic entry line (as written) by its stem's key
        PackedWords suffixAdds, suffixStrips; // what each suffix rule adds, and what it strips
        PackedWords outerSuffixAdds, outerSuffixStrips; // the suffix rules that may follow another
        PackedWords prefixAdds, prefixStrips;
        PackedWords conversions; // input conversions, as written: from, to, from, to, ...
        PackedWords breaks; // where a word is broken into parts, anchors kept
    };
    Excerpts excerpts;
    // A text folded so that every case the dictionary library tries reads alike: each letter in
    // lower case, the Turkish i's as "i", capital sharp s as "ß"; UTF-8.
    static QByteArray stemKey(QStringView text);

    std::size_t formCount() const { return m_forms.size(); }
    // A word form in lower case; empty past the end.
    QString form(std::size_t index) const;
    // Whether the dictionary accepted exactly this word (UTF-8) when the index was made: then it
    // is correct without asking the dictionary again. False says nothing.
    bool accepted(QByteArrayView word) const { return m_accepted.containsSorted(word); }

    // `judge`, when given, is asked about every form as written and capitalised, for accepted().
    static SuggestionIndex build(const AffixWordList &words, const QLocale &locale, const Judge &judge = {});

    // `signature` names the dictionary files the index was made from (path, size, time); bytes
    // with another signature, from another format, cut short or with a damaged header read as
    // nothing. fromBytes() uses the bytes in place: they must be 8-byte aligned and outlive
    // `keeper`, which the index holds on to.
    QByteArray toBytes(const QString &signature) const;
    static std::optional<SuggestionIndex> fromBytes(QByteArrayView bytes, const QString &signature,
                                                    std::shared_ptr<const void> keeper);
    static std::optional<SuggestionIndex> fromBytes(const QByteArray &bytes, const QString &signature);

    // The index for a dictionary from the cache file in `cacheFolder`, when there is a current one.
    static std::optional<SuggestionIndex> cached(const QString &affPath, const QString &dicPath,
                                                 const QString &cacheFolder);
    // The index made from the dictionary, and written to `cacheFolder` for the next start (an
    // empty folder: no cache).
    static SuggestionIndex made(const QString &affPath, const QString &dicPath, const QLocale &locale,
                                const QString &cacheFolder, const Judge &judge = {});
    // cached(), else made().
    static SuggestionIndex forDictionary(const QString &affPath, const QString &dicPath, const QLocale &locale,
                                         const QString &cacheFolder, const Judge &judge = {});

private:
    static constexpr std::size_t listCount = 12;
    std::array<PackedWords *, listCount> lists();
    std::array<const PackedWords *, listCount> lists() const;

    PackedWords m_forms; // lower case, in the dictionary's order
    PackedWords m_accepted; // sorted
    std::shared_ptr<const void> m_keeper; // the bytes every list (and the tree) points into
};
