#include "offline/rules/RepeatedWordRule.h"

#include "offline/rules/RuleText.h"

#include <QCoreApplication>

#include <QSet>

#include <algorithm>

namespace {

// Words a grammatical English sentence can hold twice in a row ("what it is is", "she gave her
// her keys", "bye bye"), lower case.
bool isDoubledOnPurpose(QStringView word)
{
    static const QSet<QString> doubledOnPurpose{
        "again", "blah", "bye", "did", "do",   "does",   "far", "ha",   "had",   "her",  "is",  "knock", "many",
        "more",  "much", "no",  "now", "over", "really", "so",  "that", "there", "very", "was", "well",
    };
    return doubledOnPurpose.contains(word.toString().toLower());
}

bool onlyBlanks(QStringView between)
{
    return !between.isEmpty() && std::all_of(between.cbegin(), between.cend(), [](QChar c) { return c.isSpace(); });
}

bool hasDigit(QStringView word)
{
    return std::any_of(word.cbegin(), word.cend(), [](QChar c) { return c.isDigit(); });
}

} // namespace

QList<TextFinding> RepeatedWordRule::check(QStringView text)
{
    QList<TextFinding> findings;
    const QList<RuleText::Word> words = RuleText::words(text);
    for (qsizetype index = 1; index < words.size(); ++index) {
        const QStringView first = words[index - 1].in(text);
        const auto repeats = [&](qsizetype at) {
            const QStringView next = words[at].in(text);
            // A capital on the second word is a name ("Walla Walla"), not a slip.
            return next.compare(first, Qt::CaseInsensitive) == 0 && !next.front().isUpper()
                && onlyBlanks(text.sliced(words[at - 1].end, words[at].start - words[at - 1].end));
        };
        if (!repeats(index) || hasDigit(first) || isDoubledOnPurpose(first))
            continue;
        qsizetype last = index;
        while (last + 1 < words.size() && repeats(last + 1))
            ++last;
        findings.append({words[index - 1].start, words[last].end, first.toString(), SpellIssue::Kind::grammar,
                         QCoreApplication::translate("OfflineRules", "The word “%1” is repeated.").arg(first)});
        index = last;
    }
    return findings;
}
