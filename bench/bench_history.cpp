// Figures for the history store on a real preferences file: loading (creating the manager) and
// every kind of change persisted, at 100, 1,000 and 10,000 entries of a 1,000-character text,
// three steps and ten issues. "peak_rss_MB" is the process's peak resident memory so far; run one
// size per process (--benchmark_filter=.../10000) for the peak of that size alone.
#include "history/ResultHistoryManager.h"
#include "platform/SqlitePreferencesStore.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <memory>

namespace {
QString textOf(int seed, int length)
{
    static const QString words = QStringLiteral("the quick brown fox jumps over a lazy dog while teh cat sleeps ");
    QString text;
    text.reserve(length);
    for (int i = 0; text.size() < length; ++i)
        text += words.at((i * 7 + seed) % words.size());
    return text;
}

ResultHistoryModel sampleEntry(int seed)
{
    const QString text = textOf(seed, 1000);
    QList<SpellIssue> issues;
    for (int i = 0; i < 10; ++i)
        issues.append({QStringLiteral("teh"), QStringLiteral("the"), i + 1, SpellIssue::Kind::spelling,
                       QStringLiteral("A common misspelling of the article.")});
    return ResultHistoryModel::created(text, textOf(seed + 1, 1000),
                                       {{text, QStringLiteral("Orjinal"), std::nullopt, std::nullopt},
                                        {textOf(seed + 1, 1000), QStringLiteral("Spell Check"), std::nullopt, issues},
                                        {textOf(seed + 2, 1000), QStringLiteral("Translate"), QStringLiteral("Turkish"),
                                         std::nullopt}});
}

void reportPeakMemory(benchmark::State &state)
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MB"] = double(usage.ru_maxrss) / 1024.0;
}

// A preferences file holding a history of `count` entries, written once per size.
struct HistoryFile {
    QTemporaryDir folder;
    QString path;
    explicit HistoryFile(int count)
        : path(folder.filePath(QStringLiteral("Preferences.sqlite")))
    {
        SqlitePreferencesStore store(path);
        ResultHistoryManager manager(store);
        // Written in batches, so that setting up does not dominate the memory figure.
        QList<ResultHistoryModel> entries;
        for (int i = 0; i < count; ++i) {
            entries.append(sampleEntry(i));
            if (entries.size() % 500 == 0 || i == count - 1)
                manager.save(entries, manager.key());
        }
    }
};

HistoryFile &fileWith(int count)
{
    static std::map<int, std::unique_ptr<HistoryFile>> files;
    auto &file = files[count];
    if (!file)
        file = std::make_unique<HistoryFile>(count);
    return *file;
}

void BM_Load(benchmark::State &state)
{
    SqlitePreferencesStore store(fileWith(int(state.range(0))).path);
    for (auto _ : state) {
        auto manager = std::make_unique<ResultHistoryManager>(store);
        benchmark::DoNotOptimize(manager->dataset().size());
        state.PauseTiming(); // taking the history down again is not part of loading it
        manager.reset();
        state.ResumeTiming();
    }
    reportPeakMemory(state);
}

void BM_AddAndSave(benchmark::State &state)
{
    SqlitePreferencesStore store(fileWith(int(state.range(0))).path);
    ResultHistoryManager manager(store);
    int seed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const ResultHistoryModel entry = sampleEntry(++seed);
        state.ResumeTiming();
        manager.add(entry);
        state.PauseTiming();
        manager.deleteAt({0}); // keep the size the benchmark names
        state.ResumeTiming();
    }
    reportPeakMemory(state);
}

void BM_UpdateAndSave(benchmark::State &state)
{
    SqlitePreferencesStore store(fileWith(int(state.range(0))).path);
    ResultHistoryManager manager(store);
    const qsizetype middle = manager.dataset().size() / 2;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ResultHistoryModel changed = manager.dataset()[middle];
        changed.steps.last().text = textOf(++round, 1000);
        state.ResumeTiming();
        manager.update(changed);
    }
    reportPeakMemory(state);
}

void BM_Delete(benchmark::State &state)
{
    SqlitePreferencesStore store(fileWith(int(state.range(0))).path);
    ResultHistoryManager manager(store);
    const qsizetype middle = manager.dataset().size() / 2;
    for (auto _ : state) {
        state.PauseTiming();
        const ResultHistoryModel removed = manager.dataset()[middle];
        state.ResumeTiming();
        manager.deleteAt({middle});
        state.PauseTiming();
        manager.add(removed); // keep the size the benchmark names
        state.ResumeTiming();
    }
    reportPeakMemory(state);
}

constexpr int changeIterations = 300;
} // namespace

BENCHMARK(BM_Load)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_AddAndSave)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->Iterations(changeIterations);
BENCHMARK(BM_UpdateAndSave)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->Iterations(changeIterations);
BENCHMARK(BM_Delete)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->Iterations(changeIterations);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
