#include "offline/rules/CapitalizationRule.h"

#include "offline/rules/RuleText.h"

#include <QCoreApplication>
#include <QSet>

#include <algorithm>

namespace {

// Abbreviations written with a full stop that a small letter may follow, lower case, no stop.
bool isAbbreviation(QStringView word)
{
    static const QSet<QString> abbreviations{
        "al",   "approx", "apr",  "art",  "aug", "ave",  "ca",   "capt", "cf",   "ch",  "co",   "col",  "corp",
        "dec",  "dept",   "dr",   "ed",   "eds", "eq",   "esp",  "est",  "etc",  "feb", "fig",  "figs", "ft",
        "gen",  "hr",     "hrs",  "ibid", "ii",  "iii",  "inc",  "incl", "iv",   "ix",  "jan",  "jr",   "jul",
        "jun",  "lb",     "lbs",  "lt",   "ltd", "mar",  "max",  "min",  "misc", "mr",  "mrs",  "ms",   "mt",
        "no",   "nos",    "nov",  "oct",  "op",  "oz",   "pp",   "para", "prof", "ref", "refs", "rev",  "sec",
        "sect", "sep",    "sept", "seq",  "sgt", "sq",   "sr",   "st",   "vi",   "vii", "viii", "viz",  "vol",
        "vols", "vs",     "xi",   "xii",  "cit", "resp", "dept", "govt", "pt",   "pts", "yr",   "yrs",
    };
    return abbreviations.contains(word.toString().toLower());
}

// The chunk of text from `at` to the next blank holds a plain word (letters, with an apostrophe
// or hyphen inside, and closing punctuation after), not a name like "config.yaml" or "iPhone".
bool startsPlainLowerCaseWord(QStringView text, const RuleText::Word &word)
{
    if (!RuleText::isLowerCaseWord(
            word.in(text).toString().remove(QLatin1Char('\'')).remove(QChar(0x2019)).remove(QLatin1Char('-'))))
        return false;
    qsizetype at = word.end;
    while (at < text.size() && !text[at].isSpace()) {
        const QChar c = text[at];
        const bool closing = c == QLatin1Char(',') || c == QLatin1Char(';') || c == QLatin1Char(':')
            || c == QLatin1Char('!') || c == QLatin1Char('?') || RuleText::isClosingMark(c);
        // A full stop closes the word only when nothing but punctuation follows it.
        const bool stop = c == QLatin1Char('.') && (at + 1 == text.size() || !RuleText::isWordCharacter(text[at + 1]));
        if (!closing && !stop)
            return false;
        ++at;
    }
    return true;
}

// The sentence mark before position `at` (blanks and opening marks skipped) ends a sentence.
bool followsSentenceEnd(QStringView text, qsizetype at)
{
    while (at > 0
           && (text[at - 1] == QLatin1Char('(') || text[at - 1] == QChar(0x201C) || text[at - 1] == QLatin1Char('"')))
        --at;
    if (at == 0 || !text[at - 1].isSpace())
        return false;
    while (at > 0 && text[at - 1].isSpace())
        --at;
    if (at == 0)
        return true; // the text's first word
    bool quoted = false;
    while (at > 0 && RuleText::isClosingMark(text[at - 1])) {
        quoted = true;
        --at;
    }
    if (at == 0)
        return false;
    const QChar mark = text[at - 1];
    if (mark == QLatin1Char('!') || mark == QLatin1Char('?'))
        return !quoted; // “Where?” he asked.
    if (mark != QLatin1Char('.'))
        return false;
    if (at >= 2 && text[at - 2] == QLatin1Char('.'))
        return false; // an ellipsis
    // The word before the stop: an abbreviation, an initial, a number or a dotted name leaves the sentence open.
    qsizetype wordStart = at - 1;
    while (wordStart > 0 && !text[wordStart - 1].isSpace() && !RuleText::isOpeningMark(text[wordStart - 1]))
        --wordStart;
    const QStringView before = text.sliced(wordStart, at - 1 - wordStart);
    if (before.isEmpty() || before.size() == 1 || before.contains(QLatin1Char('.')) || isAbbreviation(before))
        return false;
    for (const QChar c : before) {
        if (!c.isLetter() && c != QLatin1Char(')') && !RuleText::isClosingMark(c))
            return false; // a list number "1.", a decimal or a name with digits
    }
    return true;
}

bool isTextStart(QStringView text, qsizetype at)
{
    while (at > 0 && (text[at - 1].isSpace() || RuleText::isOpeningMark(text[at - 1])))
        --at;
    return at == 0;
}

// "i" alone, followed by a blank and a word, an apostrophe ("i'm") or a comma-like mark; not
// "i.e.", "i)", "i-node" or "i = 0".
bool isLoneSmallI(QStringView text, const RuleText::Word &word)
{
    const QStringView written = word.in(text);
    const bool contracted = written.size() > 2 && written.size() <= 4
        && (written[1] == QLatin1Char('\'') || written[1] == QChar(0x2019))
        && (written.sliced(2) == QLatin1StringView("m") || written.sliced(2) == QLatin1StringView("ve")
            || written.sliced(2) == QLatin1StringView("ll") || written.sliced(2) == QLatin1StringView("d"));
    if (!written.startsWith(QLatin1Char('i')) || (written.size() > 1 && !contracted))
        return false;
    if (contracted)
        return true;
    if (word.start > 0 && !text[word.start - 1].isSpace() && text[word.start - 1] != QChar(0x201C)
        && text[word.start - 1] != QLatin1Char('"'))
        return false;
    if (word.end == text.size())
        return false;
    const QChar next = text[word.end];
    if (next == QLatin1Char(' '))
        return word.end + 1 < text.size() && text[word.end + 1].isLetter();
    if (next == QLatin1Char('\'') || next == QChar(0x2019))
        return word.end + 1 < text.size() && text[word.end + 1].isLetter();
    return next == QLatin1Char(',') || next == QLatin1Char(';') || next == QLatin1Char('!') || next == QLatin1Char('?');
}

// A list's label: "a)", "iv)", "b.", "ii." (a letter or a Roman numeral with a bracket or a stop).
bool isListLabel(QStringView text, const RuleText::Word &word)
{
    if (word.end >= text.size())
        return false;
    const QChar after = text[word.end];
    if (after == QLatin1Char(')'))
        return true;
    const QStringView written = word.in(text);
    const bool roman
        = std::all_of(written.cbegin(), written.cend(), [](QChar c) { return QStringView(u"ivxlc").contains(c); });
    return after == QLatin1Char('.') && (written.size() == 1 || roman);
}

} // namespace

QList<TextFinding> CapitalizationRule::check(QStringView text)
{
    QList<TextFinding> findings;
    for (const RuleText::Word &word : RuleText::words(text)) {
        const QStringView written = word.in(text);
        if (isLoneSmallI(text, word)) {
            findings.append(
                {word.start, word.start + 1, QStringLiteral("I"), SpellIssue::Kind::capitalization,
                 QCoreApplication::translate("OfflineRules", "The word “I” is always written with a capital letter.")});
            continue;
        }
        if (!written.front().isLower() || !startsPlainLowerCaseWord(text, word) || isListLabel(text, word))
            continue;
        if (!(isTextStart(text, word.start) || followsSentenceEnd(text, word.start)))
            continue;
        QString capital = written.toString();
        capital[0] = capital[0].toUpper();
        findings.append({word.start, word.end, capital, SpellIssue::Kind::capitalization,
                         QCoreApplication::translate("OfflineRules", "A sentence starts with a capital letter.")});
    }
    return findings;
}
