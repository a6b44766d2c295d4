// The offline check's rules beyond spelling: what they cost alone on about 1,000 characters, on
// the clean text and on one with ten rule mistakes, and what the whole check (spelling and rules)
// costs on the 1,000-character text with ten misspellings the spelling benchmark times.
#include "offline/HunspellDictionaries.h"
#include "offline/OfflineSpellChecker.h"
#include "offline/rules/OfflineRules.h"
#include "platform/Cld2LanguageIdentifier.h"

#include "OfflineBenchText.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

// The timed text with ten mistakes the rules find, one of each kind and more, in place of none.
QString withRuleMistakes()
{
    QString text = OfflineBenchText::thousandCharacters();
    const std::pair<const char *, const char *> edits[] = {
        {"on the budget.", "on the the budget."},
        {"a short report", "a short report (see below"},
        {"opened with a short", "opened with an short"},
        {"the extra money", "the extra  money"},
        {"fund. Several", "fund.Several"},
        {"The treasurer", "the treasurer"},
        {"possible, but", "possible , but"},
        {"a small cafe", "a small cafe, alot cheaper,"},
        {"In the end", "In the end, irregardless,"},
        {"patience, remined", "patience, i think, remined"},
    };
    for (const auto &[from, to] : edits)
        text.replace(QString::fromUtf8(from), QString::fromUtf8(to));
    return text;
}

void BM_RulesAloneThousandCharacters(benchmark::State &state, bool withMistakes)
{
    const QString text = withMistakes ? withRuleMistakes() : OfflineBenchText::thousandCharacters();
    std::size_t findings = 0;
    for (auto _ : state) {
        const QList<TextFinding> found = OfflineRules::check(text, QStringLiteral("en"), nullptr);
        findings = std::size_t(found.size());
        benchmark::DoNotOptimize(found);
    }
    state.counters["characters"] = double(text.size());
    state.counters["findings"] = double(findings);
}
BENCHMARK_CAPTURE(BM_RulesAloneThousandCharacters, clean, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RulesAloneThousandCharacters, ten_rule_mistakes, true)->Unit(benchmark::kMillisecond);

// Spelling and rules, from the words to the corrected text.
void BM_CheckWithRulesThousandCharactersTenMisspellings(benchmark::State &state)
{
    static Cld2LanguageIdentifier identifier;
    static OfflineSpellChecker checker(identifier, HunspellDictionaries(), QString());
    if (!checker.check(QStringLiteral("warm up"), QStringLiteral("en")))
        state.SkipWithError("no English dictionary");
    const QString text = OfflineBenchText::thousandCharacters();
    std::size_t issues = 0;
    for (auto _ : state) {
        const auto result = checker.check(text, QStringLiteral("en"));
        issues = std::size_t(result->issues.size());
        benchmark::DoNotOptimize(result);
    }
    state.counters["characters"] = double(text.size());
    state.counters["issues"] = double(issues);
}
BENCHMARK(BM_CheckWithRulesThousandCharactersTenMisspellings)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
