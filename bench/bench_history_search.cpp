// Figures for the history's search on a real preferences file of 10,000 entries written by the
// app's own code (texts of about 1,000 characters of words, three steps, ten issues):
//  - BM_Search: the history's answer to a query (the manager's search, as the screen and the
//    command-line tool ask it), for a common word, a word a few entries hold, a word one entry
//    holds, a prefix while typing and two words;
//  - BM_SearchScreen: the same through the history screen's view model, rows filtered included;
//  - BM_AddAndSave / BM_UpdateAndSave: one write of an entry with the index (1) beside the same
//    write on the same history without it (0): a copy of the file with the index, its triggers and
//    the words taken out, written through a store that passes no words, as before the index.
#include "checking/HistoryViewModel.h"
#include "history/ResultHistoryManager.h"
#include "platform/SqlitePreferencesStore.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <memory>

namespace {
constexpr int entries = 10000;

// Words as texts have them: a few very common ones, and many that few texts hold.
const QStringList commonWords
    = QStringLiteral(
          "the of and to a in is it you that he was for on are with as I his they be at one have this from or had by "
          "word but what some we can out other were all there when up use your how said an each she which do their "
          "time if will way about many then them write would like so these her long make thing see him two has look")
          .split(QLatin1Char(' '));

QString rareWord(quint32 n)
{
    static const char *const syllables[] = {"ka", "lo", "mi", "ru", "sen", "tav", "dor", "pel", "qua", "zin"};
    QString word;
    for (int i = 0; i < 4; ++i, n /= 10)
        word += QLatin1String(syllables[n % 10]);
    return word;
}

QString textOf(quint32 seed, int length)
{
    QRandomGenerator random(seed);
    QString text;
    text.reserve(length + 16);
    while (text.size() < length) {
        if (!text.isEmpty())
            text += QLatin1Char(' ');
        text += random.bounded(100) < 85 ? commonWords[random.bounded(int(commonWords.size()))]
                                         : rareWord(random.bounded(5000u));
    }
    return text;
}

ResultHistoryModel sampleEntry(int seed)
{
    // One word only this entry holds, so that a search for a unique word has one answer.
    const QString text = textOf(quint32(seed) * 3, 1000) + QStringLiteral(" unique") + rareWord(quint32(seed));
    QList<SpellIssue> issues;
    for (int i = 0; i < 10; ++i)
        issues.append({QStringLiteral("teh"), QStringLiteral("the"), i + 1, SpellIssue::Kind::spelling,
                       QStringLiteral("A common misspelling of the article.")});
    const QString corrected = textOf(quint32(seed) * 3 + 1, 1000);
    return ResultHistoryModel::created(
        text, corrected,
        {{text, QStringLiteral("Orjinal"), std::nullopt, std::nullopt},
         {corrected, QStringLiteral("Spell Check"), std::nullopt, issues},
         {textOf(quint32(seed) * 3 + 2, 1000), QStringLiteral("Translate"), QStringLiteral("Turkish"), std::nullopt}});
}

void runSql(const QString &path, const char *sql)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open(QFile::encodeName(path).constData(), &db) != SQLITE_OK
        || sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        qFatal("cannot prepare the benchmark's file: %s", sqlite3_errmsg(db));
    sqlite3_close(db);
}

// The history as written with the index, and a copy as it would be without it.
struct HistoryFiles {
    QTemporaryDir folder;
    QString indexed = folder.filePath(QStringLiteral("Indexed.sqlite"));
    QString plain = folder.filePath(QStringLiteral("Plain.sqlite"));
    HistoryFiles()
    {
        {
            SqlitePreferencesStore store(indexed);
            ResultHistoryManager manager(store);
            for (int i = 0; i < entries; ++i)
                manager.add(sampleEntry(i));
        } // closed: the log is folded into the file, so a copy is whole
        QFile::copy(indexed, plain);
        runSql(plain,
               "DROP TRIGGER list_element_search_insert; DROP TRIGGER list_element_search_delete; "
               "DROP TRIGGER list_element_search_update; DROP TRIGGER list_element_search_text_follows_blob; "
               "DROP TABLE list_element_search; DROP INDEX list_element_without_search_text; "
               "UPDATE list_element SET search_text = NULL; VACUUM;");
    }
};

HistoryFiles &files()
{
    static HistoryFiles made;
    return made;
}

// A store that writes no words, as every write did before the index.
class StoreWithoutWords final : public RevisionedListStore {
public:
    explicit StoreWithoutWords(SqlitePreferencesStore &store)
        : m_store(store)
    {
    }
    std::optional<BlobListSnapshot> blobListSnapshot(const QString &key, std::int64_t knownRevision,
                                                     SnapshotValues values) const override
    {
        return m_store.blobListSnapshot(key, knownRevision, values);
    }
    std::optional<QList<std::int64_t>> blobListHead(const QString &key, qsizetype count) const override
    {
        return m_store.blobListHead(key, count);
    }
    std::optional<QByteArray> blobListElement(const QString &key, std::int64_t rowId) const override
    {
        return m_store.blobListElement(key, rowId);
    }
    std::optional<QList<std::pair<std::int64_t, QByteArray>>>
    blobListCompanions(const QString &key, const QList<std::int64_t> &rowIds) const override
    {
        return m_store.blobListCompanions(key, rowIds);
    }
    std::optional<QList<std::int64_t>> blobListFindByCompanion(const QString &key,
                                                               const QByteArray &prefix) const override
    {
        return m_store.blobListFindByCompanion(key, prefix);
    }
    std::expected<BlobListEditResult, BlobListEditError>
    editBlobList(const QString &key, std::optional<std::int64_t> expectedRevision, const BlobListEdit &edit) override
    {
        BlobListEdit bare = edit;
        for (auto &replacement : bare.replacements)
            replacement.searchText.reset();
        for (auto &insertion : bare.insertions)
            insertion.searchText.reset();
        return m_store.editBlobList(key, expectedRevision, bare);
    }

private:
    SqlitePreferencesStore &m_store;
};

// The queries, by benchmark argument.
const QStringList queries = {
    QStringLiteral("the"), // every entry
    rareWord(1234), // a few entries
    QStringLiteral("unique") + rareWord(4321), // one entry
    QStringLiteral("th"), // a word being typed: every word that starts so
    QStringLiteral("time ") + rareWord(77), // two words
};

void BM_Search(benchmark::State &state)
{
    SqlitePreferencesStore store(files().indexed);
    ResultHistoryManager manager(store);
    const QString &query = queries[state.range(0)];
    benchmark::DoNotOptimize(manager.dataset().size()); // the list as the history screen has it
    qsizetype found = 0;
    for (auto _ : state) {
        const QList<qsizetype> positions = manager.search(query);
        found = positions.size();
        benchmark::DoNotOptimize(positions);
    }
    state.SetLabel(query.toStdString());
    state.counters["found"] = double(found);
}

void BM_SearchScreen(benchmark::State &state)
{
    SqlitePreferencesStore store(files().indexed);
    ResultHistoryManager manager(store);
    HistoryViewModel screen;
    screen.setHistoryManager(&manager);
    const QString &query = queries[state.range(0)];
    int rows = 0;
    for (auto _ : state) {
        screen.setSearchText(query);
        rows = screen.count();
        state.PauseTiming();
        screen.setSearchText(QString()); // back to every row, as before the user typed
        state.ResumeTiming();
    }
    state.SetLabel(query.toStdString());
    state.counters["rows"] = double(rows);
}

// One write on the history with the index (1) or without it (0).
struct Writer {
    SqlitePreferencesStore store;
    StoreWithoutWords withoutWords{store};
    ResultHistoryManager manager;
    explicit Writer(bool indexed)
        : store(indexed ? files().indexed : files().plain)
        , manager(indexed ? static_cast<RevisionedListStore &>(store) : withoutWords)
    {
        benchmark::DoNotOptimize(manager.dataset().size());
    }
};

void BM_AddAndSave(benchmark::State &state)
{
    Writer writer(state.range(0) != 0);
    int seed = entries;
    for (auto _ : state) {
        state.PauseTiming();
        const ResultHistoryModel entry = sampleEntry(++seed);
        state.ResumeTiming();
        writer.manager.add(entry);
        state.PauseTiming();
        writer.manager.deleteAt({0}); // keep the size the benchmark names
        state.ResumeTiming();
    }
    state.SetLabel(state.range(0) != 0 ? "with the index" : "without the index");
}

void BM_UpdateAndSave(benchmark::State &state)
{
    Writer writer(state.range(0) != 0);
    const qsizetype middle = writer.manager.dataset().size() / 2;
    quint32 round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ResultHistoryModel changed = writer.manager.dataset()[middle];
        changed.steps.last().text = textOf(++round, 1000);
        state.ResumeTiming();
        writer.manager.update(changed);
    }
    state.SetLabel(state.range(0) != 0 ? "with the index" : "without the index");
}

constexpr int writeIterations = 300;
} // namespace

BENCHMARK(BM_Search)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_SearchScreen)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_AddAndSave)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(writeIterations);
BENCHMARK(BM_UpdateAndSave)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(writeIterations);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
