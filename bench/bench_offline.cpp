// The offline spelling check: how well and how fast its suggestions find the word meant, beside
// the dictionary library's own suggestions; and what one check and the first load cost.
//
// Quality figures are printed once before the timings, for three lists of English misspellings:
// - ours, bench/data/english_misspellings.tsv;
// - codespell's (Debian package codespell, read from its installed dictionary.txt at run time):
//   entries with one lower-case correction the dictionary spells and a typo it does not;
// - lintian's (Debian package lintian, data/spelling/corrections), kept apart as a held-out
//   check: the ranking is not tuned on it, and the typos of the codespell sample are left out.
// The public lists are sampled: 1,000 entries in the order of a fixed hash of the typo. A list
// whose package is not installed is skipped with a note. Each line gives words, flagged %,
// right word first %, right word in the first five %, ms per misspelled word.
// Run with --benchmark_filter=... to time only some cases. Environment: QUELMARK_BENCH_SKIP_QUALITY
// skips the quality figures, QUELMARK_BENCH_SKIP_NUSPELL_QUALITY only Nuspell's (slow) share of
// them, QUELMARK_BENCH_SHOW_MISSES prints each word whose first suggestion is not the one meant.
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
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>

namespace {

struct Misspelling {
    QString typed;
    QString meant;
};

QList<Misspelling> ourMisspellings()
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

// "typo<separator>correction" lines of an installed list, nothing when it is not installed.
std::optional<QList<Misspelling>> installedList(const QString &path, const QString &separator)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QList<Misspelling> list;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype at = line.indexOf(separator);
        if (at > 0)
            list.append({line.first(at), line.sliced(at + separator.size())});
    }
    return list;
}

bool isLowerCaseWord(const QString &word)
{
    return !word.isEmpty() && std::all_of(word.begin(), word.end(), [](QChar c) { return c.isLower(); });
}

// A sample that does not depend on the list's order or on Qt's hash seed: the `count` entries
// whose typos come first by FNV-1a hash.
QList<Misspelling> sample(QList<Misspelling> list, qsizetype count)
{
    const auto hash = [](const QString &text) {
        std::uint32_t h = 2166136261u;
        for (const char byte : text.toUtf8()) {
            h ^= std::uint8_t(byte);
            h *= 16777619u;
        }
        return h;
    };
    std::stable_sort(list.begin(), list.end(), [&](const Misspelling &a, const Misspelling &b) {
        const std::uint32_t ha = hash(a.typed), hb = hash(b.typed);
        return ha != hb ? ha < hb : a.typed < b.typed;
    });
    return list.mid(0, count);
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
    QList<Misspelling> list = ourMisspellings();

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
    bool spells(const QString &word) const { return dictionary.spell(utf8(word)); }
    static English &shared()
    {
        static English english;
        return english;
    }
};

const QString codespellPath = QStringLiteral("/usr/lib/python3/dist-packages/codespell_lib/data/dictionary.txt");
const QString lintianPath = QStringLiteral("/usr/share/lintian/data/spelling/corrections");

// codespell's entries with a single lower-case correction the dictionary spells and a typo it does not.
std::optional<QList<Misspelling>> codespellList(const English &english)
{
    const auto all = installedList(codespellPath, QStringLiteral("->"));
    if (!all)
        return std::nullopt;
    QList<Misspelling> list;
    for (const Misspelling &m : *all) {
        if (isLowerCaseWord(m.meant) && isLowerCaseWord(m.typed) && english.spells(m.meant) && !english.spells(m.typed))
            list.append(m);
    }
    return sample(list, 1000);
}

// lintian's entries with a lower-case one-word correction the dictionary spells, none whose typo
// is in the codespell sample: flagged % counts how many typos the dictionary itself rejects.
// (The two lists share most of their typos; only the sampled ones are left out.)
std::optional<QList<Misspelling>> lintianList(const English &english, const QList<Misspelling> &codespellSample)
{
    const auto all = installedList(lintianPath, QStringLiteral("||"));
    if (!all)
        return std::nullopt;
    QSet<QString> codespellTypos;
    for (const Misspelling &m : codespellSample)
        codespellTypos.insert(m.typed);
    QList<Misspelling> list;
    for (const Misspelling &m : *all) {
        if (isLowerCaseWord(m.meant) && isLowerCaseWord(m.typed) && english.spells(m.meant)
            && !codespellTypos.contains(m.typed))
            list.append(m);
    }
    return sample(list, 1000);
}

void reportQuality(const char *name, const QList<Misspelling> &list,
                   const std::function<QStringList(const QString &)> &suggest)
{
    const English &english = English::shared();
    int flagged = 0, first = 0, topFive = 0;
    double milliseconds = 0;
    for (const Misspelling &m : list) {
        if (english.spells(m.typed))
            continue;
        ++flagged;
        QElapsedTimer timer;
        timer.start();
        const QStringList suggestions = suggest(m.typed);
        milliseconds += double(timer.nsecsElapsed()) / 1e6;
        first += !suggestions.isEmpty() && suggestions.front() == m.meant;
        topFive += suggestions.mid(0, 5).contains(m.meant);
        if (qEnvironmentVariableIsSet("QUELMARK_BENCH_SHOW_MISSES")
            && (suggestions.isEmpty() || suggestions.front() != m.meant))
            std::printf("  miss %s -> %s: %s\n", utf8(m.typed).c_str(), utf8(m.meant).c_str(),
                        utf8(suggestions.join(QLatin1Char(' '))).c_str());
    }
    const double total = double(list.size());
    const double misspelled = std::max(flagged, 1);
    std::printf(
        "%-40s %4lld words  flagged %5.1f %%  right word first %5.1f %%  in top 5 %5.1f %%  %6.3f ms per misspelled word\n",
        name, static_cast<long long>(list.size()), 100.0 * flagged / total, 100.0 * first / misspelled,
        100.0 * topFive / misspelled, milliseconds / misspelled);
    std::fflush(stdout);
}

void reportAllQuality()
{
    English &english = English::shared();
    const auto ours = [&](const QString &word) { return english.suggester->suggest(word); };
    const auto nuspells = [&](const QString &word) { return english.nuspellSuggestions(word); };
    const bool withNuspell = !qEnvironmentVariableIsSet("QUELMARK_BENCH_SKIP_NUSPELL_QUALITY");
    const auto report = [&](const char *list, const std::optional<QList<Misspelling>> &entries, const char *package) {
        if (!entries) {
            std::printf("%s: skipped, the list is not installed (apt-get install %s)\n", list, package);
            return;
        }
        reportQuality(qPrintable(QStringLiteral("%1, Quelmark ranking").arg(QLatin1String(list))), *entries, ours);
        if (withNuspell)
            reportQuality(qPrintable(QStringLiteral("%1, Nuspell alone").arg(QLatin1String(list))), *entries, nuspells);
    };
    report("ours", english.list, "");
    const auto codespell = codespellList(english);
    report("codespell", codespell, "codespell");
    report("lintian (held out)", lintianList(english, codespell.value_or(QList<Misspelling>{})), "lintian");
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
        reportAllQuality();
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
