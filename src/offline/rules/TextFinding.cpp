#include "offline/rules/TextFinding.h"

#include <algorithm>

QList<TextFinding> TextFindings::combined(const QList<TextFinding> &spelling, QList<TextFinding> rules)
{
    // Stable: findings that start together keep the order of the rules that made them.
    std::stable_sort(rules.begin(), rules.end(),
                     [](const TextFinding &a, const TextFinding &b) { return a.start < b.start; });
    QList<TextFinding> keptRules;
    for (const TextFinding &finding : std::as_const(rules)) {
        if (keptRules.isEmpty() || !keptRules.back().overlaps(finding))
            keptRules.append(finding);
    }

    QList<TextFinding> all;
    all.reserve(spelling.size() + keptRules.size());
    for (const TextFinding &word : spelling) {
        const bool overridden = std::any_of(keptRules.cbegin(), keptRules.cend(), [&](const TextFinding &rule) {
            return rule.overridesSpelling && rule.overlaps(word);
        });
        if (!overridden)
            all.append(word);
    }
    for (const TextFinding &rule : std::as_const(keptRules)) {
        const bool yields = !rule.overridesSpelling
            && std::any_of(spelling.cbegin(), spelling.cend(),
                           [&](const TextFinding &word) { return word.overlaps(rule); });
        if (!yields)
            all.append(rule);
    }
    std::stable_sort(all.begin(), all.end(),
                     [](const TextFinding &a, const TextFinding &b) { return a.start < b.start; });
    return all;
}
