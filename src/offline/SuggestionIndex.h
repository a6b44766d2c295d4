#pragma once

#include "offline/WordTrie.h"

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

struct AffixWordList;

// What suggestions are searched in, made once per dictionary: its word forms in lower case in a
// prefix tree, its keyboard rows and its replacement table. Making it takes a moment, so it is
// kept in a cache file that is used as long as the dictionary's files are unchanged.
struct SuggestionIndex {
    QString keyboardRows;
    QStringList replacements;
    std::vector<QString> forms; // lower case; the tree's word indexes point here
    std::shared_ptr<const WordTrie> trie;
    bool complete = true; // false: the dictionary has more forms than the tree holds

    static SuggestionIndex build(const AffixWordList &words, const QLocale &locale);

    // `signature` names the dictionary files the index was made from (path, size, time); a cache
    // file with another signature, or one damaged, reads as nothing.
    QByteArray toBytes(const QString &signature) const;
    static std::optional<SuggestionIndex> fromBytes(const QByteArray &bytes, const QString &signature);

    // The index for a dictionary: from the cache file in `cacheFolder` when it is current, else
    // made from the dictionary and written there for the next start. An empty folder: no cache.
    static SuggestionIndex forDictionary(const QString &affPath, const QString &dicPath, const QLocale &locale,
                                         const QString &cacheFolder);
};
