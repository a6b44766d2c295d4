#pragma once

#include <QString>
#include <QStringList>

// What decides whether a word is spelled right, for the suggestion search: the dictionary itself,
// or whatever stands in for it and answers as it would.
class SpellingJudge {
public:
    SpellingJudge() = default;
    SpellingJudge(const SpellingJudge &) = delete;
    SpellingJudge &operator=(const SpellingJudge &) = delete;
    virtual ~SpellingJudge() = default;

    // Words about to be asked about, so that one look at the dictionary can serve them all.
    virtual void expect(const QStringList &words) { (void)words; }
    virtual bool spells(const QString &word) = 0;
    // The dictionary's own suggestions, best first: its slower, thorough search.
    virtual QStringList ownSuggestions(const QString &word) = 0;
};
