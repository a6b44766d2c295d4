#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// Words a user types to find texts, and where a text holds them. A word of a text is a run of
// letters, digits and combining marks; two words are equal when they are equal ignoring case
// and accents (the rules of the history's full-text index, so that a row marks what the index
// found). The last word typed also matches the start of a longer word, since it may be half typed.
class WordSearch {
public:
    // A found word: [start, start + length) in the searched text.
    struct Range {
        qsizetype start = 0;
        qsizetype length = 0;
        bool operator==(const Range &) const = default;
    };

    // The words of what the user typed, split at white space; nothing for blank input.
    static QStringList wordsOf(const QString &typed);

    explicit WordSearch(const QStringList &typedWords);

    bool isEmpty() const { return m_terms.isEmpty(); }
    // Every word of text that matches a word searched for, in text order.
    QList<Range> matches(QStringView text) const;
    // The text holds every word searched for.
    bool matchesAll(QStringView text) const;

    // A piece of a text around its first match, on one line, with the matches in it.
    struct Excerpt {
        QString text;
        QList<Range> matches; // in the excerpt's text
    };
    // Up to about `length` characters of text around its first match, starting at a word a little
    // before it, an ellipsis where it was cut; nothing when the text holds no match.
    Excerpt excerptOf(const QString &text, qsizetype length) const;

    // A word as it is compared: case folded, accents removed.
    static QString folded(QStringView word);

private:
    struct Term {
        QString folded;
        bool prefix = false;
        bool matches(const QString &foldedWord) const
        {
            return prefix ? foldedWord.startsWith(folded) : foldedWord == folded;
        }
    };
    // The words of text, as ranges.
    static QList<Range> wordsIn(QStringView text);

    QList<Term> m_terms;
};
