#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <memory>

// How common each word of a language is, as a frequency class: 1 + log2 of how often it
// occurs in a large body of text, 0 for a word the list does not hold. Suggestions use it to
// prefer the common word a writer most likely meant over a rare one just as close. Read once
// from the program's own data and shared; only English has a list.
class WordFrequencies {
public:
    // The list for `language` (an ISO 639 code such as "en"), or nothing when there is none.
    static std::shared_ptr<const WordFrequencies> forLanguage(const QString &language);

    // Reads "CLASS word word ..." lines; lines starting with '#' are comments.
    static WordFrequencies fromText(const QByteArray &text);

    // A contraction ("don't") has the class of its first part, as the list counts it.
    int classOf(const QString &lowerCaseWord) const;
    qsizetype size() const { return m_classes.size(); }

private:
    QHash<QString, int> m_classes;
};
