#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// What the rules read a text as: words with their places, and small tests on characters.
namespace RuleText {

// A run of letters, digits and combining marks, with an apostrophe or a hyphen inside it
// ("don't", "well-known"): [start, end) in the text.
struct Word {
    qsizetype start = 0;
    qsizetype end = 0;
    QStringView in(QStringView text) const { return text.sliced(start, end - start); }
};

QList<Word> words(QStringView text);

bool isWordCharacter(QChar c);
// Letters only, all of them lower case.
bool isLowerCaseWord(QStringView word);
// `replacement` with a capital first letter when `original` starts with one.
QString withInitialCaseOf(QString replacement, QStringView original);
// Opening and closing quotes and brackets that may stand around a sentence or word.
bool isOpeningMark(QChar c);
bool isClosingMark(QChar c);

} // namespace RuleText
