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

} // namespace

QList<TextFinding> OfflineRules::check(QStringView text, const QString &languageTag, const IsWord &isWord)
{
    QList<TextFinding> findings;
    if (isLanguage(languageTag, QLatin1StringView("en"))) {
        // In this order where two findings start at one place: the more specific one first.
        findings << ConfusedPhraseRule::check(text) << RepeatedWordRule::check(text) << ArticleRule::check(text)
                 << CapitalizationRule::check(text) << SpacingRule::check(text) << UnclosedPairRule::check(text);
    } else if (isLanguage(languageTag, QLatin1StringView("tr"))) {
        findings << TurkishParticleRule::check(text, isWord);
    }
    return findings;
}
