// What one review decision costs the screen: the marked-up text rebuilt (runs and escaped rich
// text) for a 2,000-character text with 50 issues, at the start, half-way and near the end of the
// review. Target: at most 1 ms per change.
#include "checking/SpellReviewSession.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int issueCount = 50;

// 2,000 characters of prose with `issueCount` distinct misspellings spread through it, plus
// characters that must be escaped.
QString sampleText()
{
    QString text;
    int word = 0;
    while (text.size() < 2000) {
        text += word % 4 == 0 && word / 4 < issueCount ? QStringLiteral("wrnog%1 ").arg(word / 4)
                                                       : QStringLiteral("text <&> ");
        ++word;
    }
    return text.left(2000);
}

QList<SpellIssue> sampleIssues()
{
    QList<SpellIssue> issues;
    for (int i = 0; i < issueCount; ++i)
        issues.append(SpellIssue{QStringLiteral("wrnog%1").arg(i), QStringLiteral("wrong%1").arg(i), 1,
                                 SpellIssue::Kind::spelling, QStringLiteral("Letters swapped.")});
    return issues;
}

const QVariantMap colours{{QStringLiteral("text"), QStringLiteral("#1B1D24")},
                          {QStringLiteral("wrongRed"), QStringLiteral("#E5484D")},
                          {QStringLiteral("myGreen"), QStringLiteral("#30A46C")},
                          {QStringLiteral("sub"), QStringLiteral("#F29D38")}};

// The markup after `decided` decisions (every other one an acceptance), rebuilt each iteration.
void rebuildMarkup(benchmark::State &state)
{
    const QString text = sampleText();
    SpellReviewSession session(text, SpellCheckResult{QStringLiteral("en"), text, sampleIssues()});
    for (int i = 0; i < state.range(0); ++i) {
        if (i % 2 == 0)
            session.acceptFocused();
        else
            session.rejectFocused();
    }
    if (session.issueCount() != issueCount) {
        state.SkipWithError("the sample issues were not all located");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(session.styledText(colours));
}
BENCHMARK(rebuildMarkup)->Arg(0)->Arg(25)->Arg(49)->Unit(benchmark::kMicrosecond);

// One whole change as the screen sees it: the decision, then the markup rebuilt.
void decideAndRebuild(benchmark::State &state)
{
    const QString text = sampleText();
    const SpellCheckResult result{QStringLiteral("en"), text, sampleIssues()};
    for (auto _ : state) {
        state.PauseTiming();
        SpellReviewSession session(text, result);
        state.ResumeTiming();
        session.acceptFocused();
        benchmark::DoNotOptimize(session.styledText(colours));
    }
}
BENCHMARK(decideAndRebuild)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
