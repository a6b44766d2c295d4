#pragma once

#include "offline/SpellingJudge.h"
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
// table's sound-alike spellings; every candidate is confirmed by the dictionary (or a judge that
// answers as it would) before it is offered, all of a word's in one go. Only a word with no
// candidate at all pays for the dictionary's own, slower search.
// Where the program knows how common the language's words are (English), a common word wins
// over a rare one about as close: "teh" is "the" rather than "ten".
class SpellingSuggester {
public:
    SpellingSuggester(const nuspell::Dictionary &dictionary, SuggestionIndex index, const QLocale &locale);
    // `judge` must outlive the suggester.
    SpellingSuggester(SpellingJudge &judge, SuggestionIndex index, const QLocale &locale);
    SpellingSuggester(const SpellingSuggester &) = delete;
    SpellingSuggester &operator=(const SpellingSuggester &) = delete;
    ~SpellingSuggester();

    // Up to `count` corrections, best first, in the case pattern of `word` ("Teh" -> "The").
    QStringList suggest(const QString &word, int count = 5) const;

    // The words suggest() will ask the judge about for `word`, so that they can be expected
    // together with others.
    QStringList wordsToJudge(const QString &word) const;

    std::size_t indexedWords() const { return m_index.formCount(); }

private:
    struct Candidate {
        QString word; // lower case
        float cost = 0.0f;
    };

    void addTrieCandidates(const std::u32string &typed, std::vector<Candidate> &out) const;
    // Sound-alike spellings from the replacement table, not yet confirmed.
    std::vector<Candidate> replacementVariants(const QString &typed) const;
    // English slips the letter-by-letter model prices too dear: a contraction without its
    // apostrophe ("dont"), the silent h of a digraph left out ("wich", "tecnical"), two letters
    // swapped at a word's ends ("hte").
    void addEnglishSlipCandidates(const QString &typed, std::vector<Candidate> &out) const;
    // Every word one edit away, not yet confirmed.
    std::vector<Candidate> singleEdits(const QString &typed) const;
    // The candidates found in the index, and those still to be confirmed.
    void gather(const QString &typed, std::vector<Candidate> &candidates, std::vector<Candidate> &unconfirmed) const;
    QStringList asked(const std::vector<Candidate> &candidates, const std::vector<Candidate> &more) const;
    // The candidates the dictionary accepts, and those of `more` it accepts, after one look at all of them.
    void addConfirmable(const std::vector<Candidate> &more, std::vector<Candidate> &out) const;
    bool spells(const QString &word) const;
    // What ranks a candidate: its typing-error cost, less a bonus for how common the word is.
    float rankCost(const QString &word, float typingCost) const;
    QString inCaseOf(const QString &suggestion, const QString &typed) const;

    std::unique_ptr<SpellingJudge> m_ownJudge; // the dictionary's, when given one
    SpellingJudge &m_judge;
    QLocale m_locale;
    SuggestionIndex m_index;
    TypingErrorModel m_model;
    std::shared_ptr<const WordFrequencies> m_frequencies; // null: ranked by typing alone
    QString m_alphabet; // the letters the dictionary's words use
};
