#pragma once

#include "offline/SuggestionIndex.h"
#include "offline/TypingErrorModel.h"
#include "offline/WordFrequencies.h"
#include "offline/WordTrie.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <memory>
#include <string>
#include <vector>

namespace nuspell {
inline namespace v5 {
class Dictionary;
}
} // namespace nuspell

// Ranks corrections of a misspelled word by how people mistype (see TypingErrorModel): first
// the dictionary's own word forms within a small typing-error budget, then its replacement
// table's sound-alike spellings; every candidate is confirmed by the dictionary before it is
// offered. Only a word with no candidate at all pays for the dictionary's own, slower search.
// Where the program knows how common the language's words are (English), a common word wins
// over a rare one about as close: "teh" is "the" rather than "ten".
class SpellingSuggester {
public:
    SpellingSuggester(const nuspell::Dictionary &dictionary, SuggestionIndex index, const QLocale &locale);
    ~SpellingSuggester();

    // Up to `count` corrections, best first, in the case pattern of `word` ("Teh" -> "The").
    QStringList suggest(const QString &word, int count = 5) const;

    std::size_t indexedWords() const { return m_index.formCount(); }

private:
    struct Candidate {
        QString word; // lower case
        float cost = 0.0f;
    };

    void addTrieCandidates(const std::u32string &typed, std::vector<Candidate> &out) const;
    void addReplacementCandidates(const QString &typed, std::vector<Candidate> &out) const;
    // English slips the letter-by-letter model prices too dear: a contraction without its
    // apostrophe ("dont"), the silent h of a digraph left out ("wich", "tecnical"), two letters
    // swapped at a word's ends ("hte").
    void addEnglishSlipCandidates(const QString &typed, std::vector<Candidate> &out) const;
    void addSingleEditCandidates(const QString &typed, std::vector<Candidate> &out) const;
    bool spells(const QString &word) const;
    // What ranks a candidate: its typing-error cost, less a bonus for how common the word is.
    float rankCost(const QString &word, float typingCost) const;
    QString inCaseOf(const QString &suggestion, const QString &typed) const;

    const nuspell::Dictionary &m_dictionary;
    QLocale m_locale;
    SuggestionIndex m_index;
    TypingErrorModel m_model;
    std::shared_ptr<const WordFrequencies> m_frequencies; // null: ranked by typing alone
    QString m_alphabet; // the letters the dictionary's words use
};
