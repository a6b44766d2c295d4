// How long locating issues and building a review take on texts of the sizes the app sees:
// a full 1000-character check and a long tool answer, in plain ASCII and in decomposed,
// emoji-rich text.
#include "checking/SpellReviewSession.h"

#include <benchmark/benchmark.h>

namespace {

QString sampleText(qsizetype length, bool rich)
{
    const QString word
        = rich ? QStringLiteral("cafe\u0301 \U0001F44D\U0001F3FD teh ") : QStringLiteral("the cat teh dog ");
    QString text;
    while (text.size() < length)
        text += word;
    return text.left(length);
}

QList<SpellIssue> sampleIssues(int count)
{
    QList<SpellIssue> issues;
    for (int i = 1; i <= count; ++i)
        issues.append(SpellIssue{QStringLiteral("teh"), QStringLiteral("the"), i, SpellIssue::Kind::spelling,
                                 QStringLiteral("Typo.")});
    return issues;
}

void locateLastAppearance(benchmark::State &state)
{
    const QString text = sampleText(state.range(0), state.range(1) != 0);
    const qsizetype appearances = text.count(QStringLiteral("teh"));
    const SpellIssue issue{QStringLiteral("teh"), QStringLiteral("the"), appearances, SpellIssue::Kind::spelling, {}};
    for (auto _ : state)
        benchmark::DoNotOptimize(issue.locate(text));
}
BENCHMARK(locateLastAppearance)->ArgsProduct({{1000, 20000}, {0, 1}});

void buildAndAcceptAll(benchmark::State &state)
{
    const QString text = sampleText(1000, state.range(0) != 0);
    const SpellCheckResult result{QStringLiteral("en"), text, sampleIssues(30)};
    for (auto _ : state) {
        SpellReviewSession session(text, result);
        session.acceptAll();
        benchmark::DoNotOptimize(session.workingText());
    }
}
BENCHMARK(buildAndAcceptAll)->Arg(0)->Arg(1);

} // namespace

BENCHMARK_MAIN();
