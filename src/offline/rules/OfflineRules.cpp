#include "offline/rules/OfflineRules.h"

#include "offline/rules/ArticleRule.h"
#include "offline/rules/CapitalizationRule.h"
#include "offline/rules/ConfusedPhraseRule.h"
#include "offline/rules/RepeatedWordRule.h"
#include "offline/rules/SpacingRule.h"
#include "offline/rules/TurkishParticleRule.h"
#include "offline/rules/UnclosedPairRule.h"

namespace {

bool isLanguage(const QString &tag, QLatin1StringView language)
{
    return tag.startsWith(language, Qt::CaseInsensitive)
        && (tag.size() == language.size() || tag[language.size()] == QLatin1Char('-')
            || tag[language.size()] == QLatin1Char('_'));
}

// The findings of one rule, each named after it.
QList<TextFinding> byRule(QList<TextFinding> findings, const char *rule)
{
    for (TextFinding &finding : findings)
        finding.rule = QLatin1String(rule);
    return findings;
}

} // namespace

QList<TextFinding> OfflineRules::check(QStringView text, const QString &languageTag, const IsWord &isWord)
{
    QList<TextFinding> findings;
    if (isLanguage(languageTag, QLatin1StringView("en"))) {
        // In this order where two findings start at one place: the more specific one first.
        findings << byRule(ConfusedPhraseRule::check(text), "confused-phrase")
                 << byRule(RepeatedWordRule::check(text), "repeated-word")
                 << byRule(ArticleRule::check(text), "article")
                 << byRule(CapitalizationRule::check(text), "capitalization")
                 << byRule(SpacingRule::check(text), "spacing")
                 << byRule(UnclosedPairRule::check(text), "unclosed-pair");
    } else if (isLanguage(languageTag, QLatin1StringView("tr"))) {
        findings << byRule(TurkishParticleRule::check(text, isWord), "turkish-particle");
    }
    return findings;
}
