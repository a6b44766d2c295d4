// Figures for the history store on a real preferences file: loading (creating the manager),
// opening an entry by its id (as the result screen and the command-line tool do) and every kind
// of change persisted, at 100, 1,000 and 10,000 entries of a 1,000-character text, three steps
// and ten issues. "peak_rss_MB" is the process's peak resident memory so far; run one
// size per process (--benchmark_filter=.../10000) for the peak of that size alone.
#include "HistoryBenchData.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <memory>

namespace {
using HistoryBenchData::sampleEntry;
using HistoryBenchData::textOf;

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
        HistoryBenchData::writeHistory(path, count);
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
        // What the main screen asks of a new history: its size and the two newest rows.
        auto manager = std::make_unique<ResultHistoryManager>(store);
        benchmark::DoNotOptimize(manager->dataset().size());
        benchmark::DoNotOptimize(manager->dataset().summaryAt(0));
        benchmark::DoNotOptimize(manager->dataset().summaryAt(1));
        state.PauseTiming(); // taking the history down again is not part of loading it
        manager.reset();
        state.ResumeTiming();
    }
    reportPeakMemory(state);
}

// The ids of the oldest, middle and newest entries: the oldest is the one a walk from the front
// reaches last.
QList<QUuid> idsToOpen(SqlitePreferencesStore &store)
{
    ResultHistoryManager manager(store);
    const qsizetype size = manager.dataset().size();
    return {manager.dataset().summaryAt(size - 1).id, manager.dataset().summaryAt(size / 2).id,
            manager.dataset().summaryAt(0).id};
}

// Opening an entry on a history that is already shown (the window).
void BM_OpenById(benchmark::State &state)
{
    SqlitePreferencesStore store(fileWith(int(state.range(0))).path);
    const QList<QUuid> ids = idsToOpen(store);
    ResultHistoryManager manager(store);
    benchmark::DoNotOptimize(manager.dataset().size()); // the list as the history screen has it
    qsizetype turn = 0;
    for (auto _ : state) {
        const EntryRead entry = manager.entryWithId(ids[turn++ % ids.size()]);
        if (!entry)
            state.SkipWithError("the entry was not found");
        benchmark::DoNotOptimize(entry);
    }
    reportPeakMemory(state);
}

// Opening the oldest entry in a process that has read nothing yet (the command-line tool).
void BM_OpenOldestByIdFirst(benchmark::State &state)
{
    SqlitePreferencesStore store(fileWith(int(state.range(0))).path);
    const QUuid oldest = idsToOpen(store).first();
    for (auto _ : state) {
        ResultHistoryManager manager(store);
        const EntryRead entry = manager.entryWithId(oldest);
        if (!entry)
            state.SkipWithError("the entry was not found");
        benchmark::DoNotOptimize(entry);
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
BENCHMARK(BM_OpenById)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->Iterations(changeIterations);
BENCHMARK(BM_OpenOldestByIdFirst)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(changeIterations);
BENCHMARK(BM_AddAndSave)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->Iterations(changeIterations);
BENCHMARK(BM_UpdateAndSave)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(changeIterations);
BENCHMARK(BM_Delete)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->Iterations(changeIterations);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
