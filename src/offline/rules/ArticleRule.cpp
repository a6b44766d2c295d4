#include "offline/rules/ArticleRule.h"

#include "offline/rules/RuleText.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <optional>

namespace {

enum class Sound { vowel, consonant };

// Starts of words whose h is silent, lower case: "an hour", "an honest".
constexpr std::array<const char *, 5> silentH{"heir", "honest", "honor", "honour", "hour"};
// Starts of words said with a "y" or "w" sound although they start with a vowel letter:
// "a university", "a European", "a one-time" (but "an uninformed", "an onerous").
constexpr std::array<const char *, 32> saidWithY{
    "unique", "unit",   "unio", "univers", "unicorn", "uniform", "unifi", "unify", "unilateral", "unison", "unicycle",
    "unix",   "unanim", "use",  "usa",     "usu",     "uten",    "uter",  "util",  "utop",       "ura",    "ure",
    "uri",    "uro",    "uku",  "ubiq",    "ufo",     "ukrain",  "uvula", "eu",    "ewe",        "ouija"};
// Abbreviations said both as letters and as a word ("an S-Q-L", "a sequel"): never judged.
constexpr std::array<const char *, 2> abbreviationsInDoubt{"SQL", "SQLs"};

bool startsWithAny(const QString &lower, const auto &starts)
{
    for (const char *start : starts) {
        if (lower.startsWith(QLatin1StringView(start)))
            return true;
    }
    return false;
}

bool isVowelLetter(QChar c)
{
    const char16_t u = c.toLower().unicode();
    return u == u'a' || u == u'e' || u == u'i' || u == u'o' || u == u'u';
}

// The sound of a letter's name: "an F", "a U".
Sound letterNameSound(QChar letter)
{
    static const QString vowelNamed = QStringLiteral("AEFHILMNORSX");
    return vowelNamed.contains(letter.toUpper()) ? Sound::vowel : Sound::consonant;
}

// Consonant pairs a word may start with when said as a word ("BRICS", "STEM").
bool isWordOnset(QStringView pair)
{
    static const QStringList onsets{"BL", "BR", "CH", "CL", "CR", "DR", "FL", "FR", "GL", "GR", "PH", "PL", "PR",
                                    "SC", "SH", "SK", "SL", "SM", "SN", "SP", "ST", "SW", "TH", "TR", "WH"};
    return onsets.contains(pair.toString());
}

// An abbreviation in capitals ("MBA", "FAQs"): by its letters' names when it cannot be said as a
// word, or when saying it either way starts with the same sound.
std::optional<Sound> abbreviationSound(QStringView word)
{
    if (word.endsWith(QLatin1Char('s')))
        word.chop(1);
    const bool hasVowel = std::any_of(word.cbegin(), word.cend(), isVowelLetter);
    const Sound byLetters = letterNameSound(word.front());
    if (!hasVowel)
        return byLetters;
    if (word.size() >= 2 && !isVowelLetter(word[0]) && !isVowelLetter(word[1]) && word[1] != QLatin1Char('Y')
        && !isWordOnset(word.first(2)))
        return byLetters;
    if (word.front() == QLatin1Char('U'))
        return std::nullopt; // "a URL" and "an URL" both have their readers
    const Sound asWord = isVowelLetter(word.front()) ? Sound::vowel : Sound::consonant;
    return asWord == byLetters ? std::optional(asWord) : std::nullopt;
}

bool isAbbreviation(QStringView word)
{
    QStringView letters = word.endsWith(QLatin1Char('s')) ? word.chopped(1) : word;
    return letters.size() >= 2 && std::all_of(letters.cbegin(), letters.cend(), [](QChar c) { return c.isUpper(); });
}

std::optional<Sound> soundOf(QStringView text, const RuleText::Word &next)
{
    const QStringView word = next.in(text);
    if (!word.front().isLetter())
        return std::nullopt; // numbers: "a 1990s", "an 18th" are left alone
    if (word.size() == 1 || (word.size() > 1 && word[1] == QLatin1Char('-'))) {
        // A letter on its own is only judged in compounds ("an X-ray", "a U-turn"); alone it is
        // as often a label ("a b c") as a letter named.
        if (word.size() == 1)
            return std::nullopt;
        return letterNameSound(word.front());
    }
    if (isAbbreviation(word)) {
        if (startsWithAny(word.toString(), abbreviationsInDoubt))
            return std::nullopt;
        return abbreviationSound(word);
    }
    const QString lower = word.toString().toLower();
    if (startsWithAny(lower, silentH))
        return Sound::vowel;
    if (startsWithAny(lower, saidWithY) || lower == QLatin1StringView("one")
        || lower.startsWith(QLatin1StringView("one-")) || lower.startsWith(QLatin1StringView("once")))
        return Sound::consonant;
    if (lower.front() == QLatin1Char('h'))
        return std::nullopt; // "an hotel", "an historian": older usage, not a slip
    // A name starting with U may be said either way ("an Uber", "a Ubuntu" are both heard).
    if (lower.front() == QLatin1Char('u') && word.front().isUpper())
        return std::nullopt;
    if (!lower.front().isLetter() || lower.front().unicode() > 0x7F)
        return std::nullopt;
    return isVowelLetter(lower.front()) ? Sound::vowel : Sound::consonant;
}

// "a"/"an" standing alone as a word: not part of "a.m.", "vis-a-vis", "a)", nor a label in
// capitals in the middle of a sentence ("vitamin A and").
bool isArticleAt(QStringView text, const RuleText::Word &word)
{
    const QStringView article = word.in(text);
    const bool lower = article == QLatin1StringView("a") || article == QLatin1StringView("an");
    const bool capital = article == QLatin1StringView("A") || article == QLatin1StringView("An");
    if (!lower && !capital)
        return false;
    if (word.start > 0) {
        const QChar before = text[word.start - 1];
        if (!before.isSpace() && !RuleText::isOpeningMark(before))
            return false;
    }
    if (capital) {
        // A capital article only at the start of a sentence or the text.
        qsizetype at = word.start;
        while (at > 0 && (text[at - 1].isSpace() || RuleText::isOpeningMark(text[at - 1])))
            --at;
        if (at > 0 && text[at - 1] != QLatin1Char('.') && text[at - 1] != QLatin1Char('!')
            && text[at - 1] != QLatin1Char('?'))
            return false;
    }
    return true;
}

bool onlySpacesBetween(QStringView text, qsizetype from, qsizetype to)
{
    if (from >= to)
        return false;
    for (qsizetype at = from; at < to; ++at) {
        if (text[at] != QLatin1Char(' ') && text[at] != QChar(0x00A0))
            return false;
    }
    return true;
}

} // namespace

QList<TextFinding> ArticleRule::check(QStringView text)
{
    QList<TextFinding> findings;
    const QList<RuleText::Word> words = RuleText::words(text);
    for (qsizetype index = 0; index + 1 < words.size(); ++index) {
        const RuleText::Word &article = words[index];
        const RuleText::Word &next = words[index + 1];
        if (!isArticleAt(text, article) || !onlySpacesBetween(text, article.end, next.start))
            continue;
        const auto sound = soundOf(text, next);
        if (!sound)
            continue;
        const QStringView written = article.in(text);
        const bool writtenAn = written.size() == 2;
        if (writtenAn == (*sound == Sound::vowel))
            continue;
        const QString wanted
            = RuleText::withInitialCaseOf(writtenAn ? QStringLiteral("a") : QStringLiteral("an"), written);
        const QStringView nextWord = next.in(text);
        const QString explanation = *sound == Sound::vowel
            ? QCoreApplication::translate("OfflineRules", "“%1” starts with a vowel sound, so it takes “an”.")
            : QCoreApplication::translate("OfflineRules", "“%1” starts with a consonant sound, so it takes “a”.");
        findings.append({article.start, next.end,
                         wanted + text.sliced(article.end, next.start - article.end).toString() + nextWord.toString(),
                         SpellIssue::Kind::grammar, explanation.arg(nextWord)});
    }
    return findings;
}
