// The offline spelling check: how well and how fast its suggestions find the word meant, on
// our own list of common English misspellings (bench/data/english_misspellings.tsv), beside the
// dictionary library's own suggestions; and what one check and the first load cost.
//
// Quality figures are printed once before the timings: flagged %, right word first %, right
// word in the first five %. Run with --benchmark_filter=... to time only some cases.
#include "offline/AffixWordList.h"
#include "offline/HunspellDictionaries.h"
#include "offline/OfflineSpellChecker.h"
#include "offline/SpellingSuggester.h"
#include "offline/SuggestionIndex.h"
#include "platform/Cld2LanguageIdentifier.h"

#include "OfflineBenchText.h"

#include <nuspell/dictionary.hxx>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>

namespace {

struct Misspelling {
    QString typed;
    QString meant;
};

QList<Misspelling> misspellings()
{
    QList<Misspelling> list;
    QFile file(QStringLiteral(QUELMARK_BENCH_DATA_DIR "/english_misspellings.tsv"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read the misspellings list");
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList parts = line.split(QLatin1Char('\t'));
        if (parts.size() == 2)
            list.append({parts[0], parts[1]});
    }
    return list;
}

std::string utf8(const QString &text)
{
    return text.toStdString();
}

// One loaded English dictionary and our suggester on it, shared by the cases below.
struct English {
    HunspellDictionaries::Dictionary files = *HunspellDictionaries().find(QStringLiteral("en"));
    nuspell::Dictionary dictionary;
    std::unique_ptr<SpellingSuggester> suggester;
    QList<Misspelling> list = misspellings();

    English()
    {
        dictionary.load_aff_dic(utf8(files.affPath));
        const QLocale locale(files.name);
        suggester = std::make_unique<SpellingSuggester>(
            dictionary, SuggestionIndex::build(AffixWordList::read(files.affPath, files.dicPath), locale), locale);
    }
    QStringList nuspellSuggestions(const QString &word) const
    {
        std::vector<std::string> out;
        dictionary.suggest(utf8(word), out);
        QStringList list;
        for (const std::string &each : out)
            list << QString::fromStdString(each);
        return list;
    }
    static English &shared()
    {
        static English english;
        return english;
    }
};

void reportQuality(const char *name, const std::function<QStringList(const QString &)> &suggest)
{
    English &english = English::shared();
    int flagged = 0, first = 0, topFive = 0;
    double milliseconds = 0;
    for (const Misspelling &m : english.list) {
        if (english.dictionary.spell(utf8(m.typed)))
            continue;
        ++flagged;
        QElapsedTimer timer;
        timer.start();
        const QStringList suggestions = suggest(m.typed);
        milliseconds += double(timer.nsecsElapsed()) / 1e6;
        first += !suggestions.isEmpty() && suggestions.front() == m.meant;
        topFive += suggestions.mid(0, 5).contains(m.meant);
    }
    const double total = double(english.list.size());
    std::printf(
        "%-34s %4lld words  flagged %5.1f %%  right word first %5.1f %%  in top 5 %5.1f %%  %7.2f ms per misspelled word\n",
        name, static_cast<long long>(english.list.size()), 100.0 * flagged / total, 100.0 * first / flagged,
        100.0 * topFive / flagged, milliseconds / flagged);
    std::fflush(stdout);
}

// Our ranking, one misspelled word of the list after another.
void BM_OurSuggestionsPerWord(benchmark::State &state)
{
    English &english = English::shared();
    qsizetype index = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(english.suggester->suggest(english.list[index].typed));
        index = (index + 1) % english.list.size();
    }
}
BENCHMARK(BM_OurSuggestionsPerWord)->Unit(benchmark::kMillisecond);

// The dictionary library's own suggestions, for comparison.
void BM_NuspellSuggestionsPerWord(benchmark::State &state)
{
    English &english = English::shared();
    qsizetype index = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(english.nuspellSuggestions(english.list[index].typed));
        index = (index + 1) % english.list.size();
    }
}
BENCHMARK(BM_NuspellSuggestionsPerWord)->Unit(benchmark::kMillisecond)->Iterations(60);

void BM_CheckThousandCharactersTenMisspellings(benchmark::State &state)
{
    static Cld2LanguageIdentifier identifier;
    static OfflineSpellChecker checker(identifier, HunspellDictionaries(), QString());
    if (!checker.check(QStringLiteral("warm up"), QStringLiteral("en")))
        state.SkipWithError("no English dictionary");
    std::size_t issues = 0;
    for (auto _ : state) {
        const auto result = checker.check(OfflineBenchText::thousandCharacters(), QStringLiteral("en"));
        issues = std::size_t(result->issues.size());
        benchmark::DoNotOptimize(result);
    }
    state.counters["characters"] = double(OfflineBenchText::thousandCharacters().size());
    state.counters["issues"] = double(issues);
}
BENCHMARK(BM_CheckThousandCharactersTenMisspellings)->Unit(benchmark::kMillisecond);

// The first check after start: loading the dictionary, and making the suggestion index (first
// start ever) or reading it from its cache file (every later start). The text has a misspelling,
// so the dictionary itself is read in every case.
void BM_FirstCheckLoad(benchmark::State &state, const char *language, bool cached)
{
    static Cld2LanguageIdentifier identifier;
    static QTemporaryDir cache;
    if (cached) // made once, outside the timing
        OfflineSpellChecker(identifier, HunspellDictionaries(), cache.path()).prepare(QString::fromLatin1(language));
    for (auto _ : state) {
        OfflineSpellChecker checker(identifier, HunspellDictionaries(), cached ? cache.path() : QString());
        benchmark::DoNotOptimize(
            checker.check(QStringLiteral("A short text with a mistake: teh."), QString::fromLatin1(language)));
    }
}
BENCHMARK_CAPTURE(BM_FirstCheckLoad, en_first_start, "en", false)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(BM_FirstCheckLoad, en_cached, "en", true)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(BM_FirstCheckLoad, tr_first_start, "tr", false)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_FirstCheckLoad, tr_cached, "tr", true)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_FirstCheckLoad, de_cached, "de", true)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_FirstCheckLoad, fr_cached, "fr", true)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_FirstCheckLoad, es_cached, "es", true)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_FirstCheckLoad, it_cached, "it", true)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_FirstCheckLoad, pt_cached, "pt", true)->Unit(benchmark::kMillisecond)->Iterations(1);

// The first check of a correct text from a current cache: the words the dictionary accepted when
// the cache was made are judged from it, so the dictionary itself is not read.
void BM_FirstCheckLoadCorrectText(benchmark::State &state, const char *language, const char *text)
{
    static Cld2LanguageIdentifier identifier;
    static QTemporaryDir cache;
    OfflineSpellChecker(identifier, HunspellDictionaries(), cache.path()).prepare(QString::fromLatin1(language));
    std::size_t issues = 0;
    for (auto _ : state) {
        OfflineSpellChecker checker(identifier, HunspellDictionaries(), cache.path());
        const auto result = checker.check(QString::fromUtf8(text), QString::fromLatin1(language));
        issues = result ? std::size_t(result->issues.size()) : 99;
    }
    state.counters["issues"] = double(issues);
}
BENCHMARK_CAPTURE(BM_FirstCheckLoadCorrectText, en, "en", "A short text without a mistake.")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_FirstCheckLoadCorrectText, tr, "tr", "Bu kitap çok güzel ve ilginç.")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
// "içinde" is a form the index does not list (Turkish has too many to list them all), so the
// dictionary is read for it.
BENCHMARK_CAPTURE(BM_FirstCheckLoadCorrectText, tr_form_not_listed, "tr", "Kısa bir metin, içinde hata yok.")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_FirstCheckLoadCorrectText, de, "de", "Ein kurzer Text ohne Fehler.")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_FirstCheckLoadCorrectText, pt, "pt", "Um texto curto sem erros.")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The parts of a first load, apart: the dictionary library reading the .aff and .dic files, and
// the suggestion index opened from its current cache file.
void BM_FirstCheckLoadDictionaryRead(benchmark::State &state, const char *language)
{
    const auto files = HunspellDictionaries().find(QString::fromLatin1(language));
    if (!files) {
        state.SkipWithError("no dictionary for the language");
        return;
    }
    for (auto _ : state) {
        auto dictionary = std::make_unique<nuspell::Dictionary>();
        dictionary->load_aff_dic(utf8(files->affPath));
        state.PauseTiming(); // its freeing is no part of a load
        dictionary.reset();
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(BM_FirstCheckLoadDictionaryRead, en, "en")->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(BM_FirstCheckLoadDictionaryRead, tr, "tr")->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_FirstCheckLoadIndexOpen(benchmark::State &state, const char *language)
{
    static QTemporaryDir cache;
    const auto files = HunspellDictionaries().find(QString::fromLatin1(language));
    if (!files) {
        state.SkipWithError("no dictionary for the language");
        return;
    }
    const QLocale locale(files->name);
    SuggestionIndex::made(files->affPath, files->dicPath, locale, cache.path());
    for (auto _ : state)
        benchmark::DoNotOptimize(SuggestionIndex::cached(files->affPath, files->dicPath, cache.path()));
}
BENCHMARK_CAPTURE(BM_FirstCheckLoadIndexOpen, en, "en")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_FirstCheckLoadIndexOpen, tr, "tr")->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (!qEnvironmentVariableIsSet("QUELMARK_BENCH_SKIP_QUALITY")) {
        English &english = English::shared();
        reportQuality("Quelmark ranking", [&](const QString &word) { return english.suggester->suggest(word); });
        reportQuality("Nuspell alone", [&](const QString &word) { return english.nuspellSuggestions(word); });
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
