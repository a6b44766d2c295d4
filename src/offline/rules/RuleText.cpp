/*
 * Cuts a text into words and answers the small character questions that the rules share. Words
 * come in text order, do not overlap and hold at least one character, so callers may read their
 * first character without a check.
 */
#include "offline/rules/RuleText.h"

namespace {

bool isInnerJoint(QChar c)
{
    return c == QLatin1Char('\'') || c == QChar(0x2019) || c == QLatin1Char('-');
}

} // namespace

bool RuleText::isWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c.isMark();
}

QList<RuleText::Word> RuleText::words(QStringView text)
{
    QList<Word> found;
    qsizetype index = 0;
    const qsizetype size = text.size();
    while (index < size) {
        if (!isWordCharacter(text[index])) {
            ++index;
            continue;
        }
        const qsizetype start = index;
        // A joint counts only with a word character right after it: "don't" stays whole, "dogs'"
        // ends before its apostrophe, and "well--known" gives two words.
        while (index < size
               && (isWordCharacter(text[index])
                   || (isInnerJoint(text[index]) && index + 1 < size && isWordCharacter(text[index + 1]))))
            ++index;
        found.append({start, index});
    }
    return found;
}

bool RuleText::isLowerCaseWord(QStringView word)
{
    if (word.isEmpty())
        return false;
    for (const QChar c : word) {
        if (!c.isLetter() || !c.isLower())
            return false;
    }
    return true;
}

QString RuleText::withInitialCaseOf(QString replacement, QStringView original)
{
    if (!original.isEmpty() && !replacement.isEmpty() && original.front().isUpper())
        replacement[0] = replacement[0].toUpper();
    return replacement;
}

// Straight quotes have no direction, so they count as both opening and closing marks.
bool RuleText::isOpeningMark(QChar c)
{
    return c == QLatin1Char('(') || c == QLatin1Char('[') || c == QLatin1Char('"') || c == QLatin1Char('\'')
        || c == QChar(0x201C) || c == QChar(0x2018);
}

bool RuleText::isClosingMark(QChar c)
{
    return c == QLatin1Char(')') || c == QLatin1Char(']') || c == QLatin1Char('"') || c == QLatin1Char('\'')
        || c == QChar(0x201D) || c == QChar(0x2019);
}
