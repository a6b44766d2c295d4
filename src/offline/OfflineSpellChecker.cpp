#include "offline/OfflineSpellChecker.h"
#include "platform/LogCategories.h"

#include "text/CanonicalTextSearch.h"
#include "offline/DictionaryExcerpt.h"
#include "offline/OfflineWordScanner.h"
#include "offline/PersonalDictionary.h"
#include "offline/SpellingSuggester.h"
#include "offline/SuggestionIndex.h"
#include "offline/rules/OfflineRules.h"
#include "platform/LanguageIdentifier.h"

#include <nuspell/dictionary.hxx>

#include <QCoreApplication>
#include <QHash>
#include <QLocale>
#include <QStandardPaths>
#include <QtDebug>

#include <algorithm>
#include <array>

// A language's dictionary and what is read with it. Nuspell's own reading of the dictionary
// files is what costs most (a tenth of a second for Turkish or Portuguese, more on a slow
// machine), so with a current cache it is put off for good: a word the dictionary accepted when
// the cache was made is correct from the cache alone, and any other is judged on an excerpt of
// the dictionary (DictionaryExcerpt) that holds only the stems it could be made of. The whole
// dictionary is read when there is no cache, when its .aff file rules excerpts out, or for its
// own suggestions, the last resort.
struct OfflineSpellChecker::Loaded : SpellingJudge {
    QString affPath;
    QString languageTag;
    QLocale locale;
    SuggestionIndex index;
    nuspell::Dictionary dictionary;
    bool dictionaryRead = false;
    std::unique_ptr<DictionaryExcerpt> excerpt; // null: every word not in the index asks the dictionary
    std::unique_ptr<SpellingSuggester> suggester; // made when a word is first judged misspelled

    std::expected<void, QString> readDictionary();
    std::expected<bool, QString> judge(const QString &word);
    SpellingSuggester &suggestions();

    void expect(const QStringList &words) override;
    bool spells(const QString &word) override
    {
        const auto spelled = judge(word);
        return spelled && *spelled;
    }
    QStringList ownSuggestions(const QString &word) override;
};

namespace {

struct LanguageNameEntry {
    const char *language;
    const char *name;
};

// The languages Debian packages dictionaries for most widely, named for translation.
constexpr std::array<LanguageNameEntry, 16> languageNames{{
    {"en", QT_TRANSLATE_NOOP("OfflineSpellChecker", "English")},
    {"tr", QT_TRANSLATE_NOOP("OfflineSpellChecker", "Turkish")},
    {"de", QT_TRANSLATE_NOOP("OfflineSpellChecker", "German")},
    {"fr", QT_TRANSLATE_NOOP("OfflineSpellChecker", "French")},
    {"es", QT_TRANSLATE_NOOP("OfflineSpellChecker", "Spanish")},
    {"it", QT_TRANSLATE_NOOP("OfflineSpellChecker", "Italian")},
    {"pt", QT_TRANSLATE_NOOP("OfflineSpellChecker", "Portuguese")},
    {"nl", QT_TRANSLATE_NOOP("OfflineSpellChecker", "Dutch")},
    {"sv", QT_TRANSLATE_NOOP("OfflineSpellChecker", "Swedish")},
    {"da", QT_TRANSLATE_NOOP("OfflineSpellChecker", "Danish")},
    {"no", QT_TRANSLATE_NOOP("OfflineSpellChecker", "Norwegian")},
    {"pl", QT_TRANSLATE_NOOP("OfflineSpellChecker", "Polish")},
    {"cs", QT_TRANSLATE_NOOP("OfflineSpellChecker", "Czech")},
    {"ru", QT_TRANSLATE_NOOP("OfflineSpellChecker", "Russian")},
    {"uk", QT_TRANSLATE_NOOP("OfflineSpellChecker", "Ukrainian")},
    {"el", QT_TRANSLATE_NOOP("OfflineSpellChecker", "Greek")},
}};

// The dictionary reads the typographic apostrophe as the plain one.
QString forDictionary(const QString &word)
{
    return QString(word).replace(QChar(0x2019), QLatin1Char('\''));
}

bool spellsWith(const nuspell::Dictionary &dictionary, QByteArrayView utf8)
{
    return dictionary.spell(std::string_view(utf8.data(), std::size_t(utf8.size())));
}

// Which appearance of a piece of text (a word, or what a rule found), counted as the review
// counts them, starts at a position. Pieces are met in text order, so each one's count goes on
// from where its last appearance was found.
class OccurrenceCounter {
public:
    explicit OccurrenceCounter(QStringView text)
        : m_search(text)
    {
    }

    std::optional<std::int64_t> at(const QString &word, qsizetype start)
    {
        std::int64_t &counted = m_counted[word];
        while (true) {
            const auto found = m_search.find(word, counted + 1);
            if (!found || found->first > start)
                return std::nullopt;
            ++counted;
            if (found->first == start)
                return counted;
        }
    }

private:
    CanonicalTextSearch m_search;
    QHash<QString, std::int64_t> m_counted;
};

} // namespace

OfflineSpellChecker::OfflineSpellChecker(const LanguageIdentifier &identifier, HunspellDictionaries dictionaries,
                                         QString cacheFolder)
    : m_identifier(identifier)
    , m_dictionaries(std::move(dictionaries))
    , m_cacheFolder(std::move(cacheFolder))
{
}

QString OfflineSpellChecker::defaultCacheFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/spelling");
}

OfflineSpellChecker::~OfflineSpellChecker()
{
    // A check still running on another thread finishes before the dictionaries go away.
    const std::lock_guard lock(m_mutex);
}

QString OfflineSpellChecker::languageName(const QString &languageTag)
{
    const QString language = HunspellDictionaries::languageOf(languageTag);
    for (const LanguageNameEntry &entry : languageNames) {
        if (language == QLatin1String(entry.language))
            return QCoreApplication::translate("OfflineSpellChecker", entry.name);
    }
    const QLocale locale(language);
    return locale.language() == QLocale::C ? languageTag : QLocale::languageToString(locale.language());
}

QString OfflineSpellChecker::missingDictionaryMessage(const QString &languageTag)
{
    return QCoreApplication::translate(
               "OfflineSpellChecker", "No %1 spelling dictionary is installed. Install the package %2 and check again.")
        .arg(languageName(languageTag), HunspellDictionaries::packageFor(languageTag));
}

QString OfflineSpellChecker::languageFor(const QString &text, const QString &chosen) const
{
    if (!chosen.isEmpty())
        return chosen;
    // Short texts are often taken for a language nobody here writes in; a guess is only
    // followed when its dictionary is installed.
    if (const auto identified = m_identifier.dominantLanguage(text); identified && m_dictionaries.find(*identified))
        return *identified;
    QString userLanguage = HunspellDictionaries::languageOf(QLocale().bcp47Name());
    if (!userLanguage.isEmpty() && m_dictionaries.find(userLanguage))
        return userLanguage;
    return QStringLiteral("en");
}

std::expected<void, QString> OfflineSpellChecker::Loaded::readDictionary()
{
    if (dictionaryRead)
        return {};
    try {
        dictionary.load_aff_dic(affPath.toStdString());
    } catch (const std::exception &error) {
        qCWarning(lcOffline).noquote() << "Offline check: the dictionary" << affPath
                                       << "could not be read:" << error.what();
        return std::unexpected(
            QCoreApplication::translate("OfflineSpellChecker",
                                        "The %1 spelling dictionary could not be read. Reinstall the package %2.")
                .arg(languageName(languageTag), HunspellDictionaries::packageFor(languageTag)));
    }
    dictionaryRead = true;
    return {};
}

std::expected<bool, QString> OfflineSpellChecker::Loaded::judge(const QString &word)
{
    const QString plain = forDictionary(word);
    const QByteArray utf8 = plain.toUtf8();
    if (index.accepted(utf8))
        return true;
    if (!dictionaryRead && excerpt) {
        if (const auto spelled = excerpt->spells(plain))
            return *spelled;
        excerpt.reset(); // it could not be read: the whole dictionary from here on
    }
    if (auto read = readDictionary(); !read)
        return std::unexpected(read.error());
    return spellsWith(dictionary, utf8);
}

void OfflineSpellChecker::Loaded::expect(const QStringList &words)
{
    if (dictionaryRead || !excerpt)
        return;
    QStringList unknown;
    for (const QString &word : words) {
        const QString plain = forDictionary(word);
        if (!index.accepted(plain.toUtf8()))
            unknown << plain;
    }
    if (!unknown.isEmpty())
        excerpt->expect(unknown);
}

QStringList OfflineSpellChecker::Loaded::ownSuggestions(const QString &word)
{
    if (!readDictionary())
        return {};
    std::vector<std::string> own;
    const QByteArray utf8 = word.toUtf8();
    dictionary.suggest(std::string_view(utf8.constData(), std::size_t(utf8.size())), own);
    QStringList out;
    for (const std::string &suggestion : own)
        out << QString::fromStdString(suggestion);
    return out;
}

SpellingSuggester &OfflineSpellChecker::Loaded::suggestions()
{
    if (!suggester)
        suggester = std::make_unique<SpellingSuggester>(*this, index, locale);
    return *suggester;
}

std::expected<OfflineSpellChecker::Loaded *, QString> OfflineSpellChecker::load(const QString &languageTag)
{
    const auto found = m_dictionaries.find(languageTag);
    if (!found)
        return std::unexpected(missingDictionaryMessage(languageTag));
    if (const auto loaded = m_loaded.find(found->name); loaded != m_loaded.end())
        return loaded->second.get();

    auto loaded = std::make_unique<Loaded>();
    loaded->affPath = found->affPath;
    loaded->languageTag = languageTag;
    const QLocale locale(found->name);
    loaded->locale = locale;
    if (auto cached = SuggestionIndex::cached(found->affPath, found->dicPath, m_cacheFolder)) {
        loaded->index = std::move(*cached);
    } else {
        if (auto read = loaded->readDictionary(); !read)
            return std::unexpected(read.error());
        // The forms the dictionary accepts are worth listing only in a cache, for the next start.
        SuggestionIndex::Judge judge;
        if (!m_cacheFolder.isEmpty())
            judge = [&dictionary = loaded->dictionary](QByteArrayView word) { return spellsWith(dictionary, word); };
        loaded->index = SuggestionIndex::made(found->affPath, found->dicPath, locale, m_cacheFolder, judge);
    }
    // Excerpts pay where the whole dictionary is large (Turkish, Portuguese: a tenth of a second
    // to read against a few milliseconds), or where the index lists every form, so that a
    // misspelling's candidates are few. A smaller dictionary whose forms are not all listed
    // (French) is read whole in about 20 ms, less than the stems of the hundreds of words one
    // slip from a misspelling take to find.
    constexpr std::size_t largeDictionary = 150'000; // .dic lines
    const SuggestionIndex::Excerpts &excerpts = loaded->index.excerpts;
    if (excerpts.usable && !loaded->dictionaryRead
        && (loaded->index.complete || excerpts.stemLines.size() > largeDictionary))
        loaded->excerpt = std::make_unique<DictionaryExcerpt>(loaded->index, found->affPath);
    Loaded *raw = loaded.get();
    m_loaded.emplace(found->name, std::move(loaded));
    return raw;
}

std::expected<void, QString> OfflineSpellChecker::prepare(const QString &languageTag)
{
    const std::lock_guard lock(m_mutex);
    const auto loaded = load(languageTag);
    if (!loaded)
        return std::unexpected(loaded.error());
    return (*loaded)->readDictionary();
}

std::expected<QList<OfflineSpellChecker::Finding>, QString>
OfflineSpellChecker::findings(const QString &text, const QString &languageTag, const QSet<QString> &personalWords,
                              int suggestionCount)
{
    const std::lock_guard lock(m_mutex);
    return findingsLocked(text, languageTag, personalWords, suggestionCount);
}

std::expected<QList<OfflineSpellChecker::Finding>, QString>
OfflineSpellChecker::findingsLocked(const QString &text, const QString &languageTag, const QSet<QString> &personalWords,
                                    int suggestionCount)
{
    const auto loaded = load(languageTag);
    if (!loaded)
        return std::unexpected(loaded.error());
    Loaded &language = **loaded;

    const QString name = languageName(languageTag);
    const QList<OfflineWordScanner::Word> words = OfflineWordScanner::words(text);
    // One look at the dictionary for every word and, for a word the index does not know, for what
    // its suggestions will ask about.
    QStringList toJudge;
    for (const OfflineWordScanner::Word &word : words) {
        toJudge << word.text;
        if (language.excerpt && !language.index.accepted(forDictionary(word.text).toUtf8())
            && !PersonalDictionary::knows(personalWords, word.text))
            toJudge << language.suggestions().wordsToJudge(forDictionary(word.text));
    }
    language.expect(toJudge);
    QHash<QString, QStringList> bestFor; // a word repeated is corrected the same way each time
    QList<TextFinding> misspellings;
    for (const OfflineWordScanner::Word &word : words) {
        if (PersonalDictionary::knows(personalWords, word.text))
            continue;
        const auto spelled = language.judge(word.text);
        if (!spelled)
            return std::unexpected(spelled.error());
        if (*spelled)
            continue;
        auto best = bestFor.constFind(word.text);
        if (best == bestFor.cend()) {
            QStringList suggestions
                = language.suggestions().suggest(forDictionary(word.text), std::max(1, suggestionCount));
            if (word.text.contains(QChar(0x2019))) {
                for (QString &suggestion : suggestions)
                    suggestion.replace(QLatin1Char('\''), QChar(0x2019));
            }
            best = bestFor.insert(word.text, suggestions);
        }
        const QString replacement = best->isEmpty() ? word.text : best->front();
        const QString explanation = replacement == word.text
            ? QCoreApplication::translate("OfflineSpellChecker",
                                          "“%1” is not in the %2 dictionary, and no similar word is.")
                  .arg(word.text, name)
            : QCoreApplication::translate("OfflineSpellChecker", "“%1” is not in the %2 dictionary.")
                  .arg(word.text, name);
        misspellings.append({word.start, word.end, replacement, SpellIssue::Kind::spelling, explanation, false,
                             QStringLiteral("spelling")});
    }
    // The rules ask about words of their own making (the parts of a joined word); a dictionary that
    // cannot be read knows none of them, so no rule that needs it speaks.
    const auto isWord = [&](const QString &word) {
        if (PersonalDictionary::knows(personalWords, word))
            return true;
        const auto spelled = language.judge(word);
        return spelled && *spelled;
    };
    QList<Finding> found;
    for (TextFinding &finding : TextFindings::combined(misspellings, OfflineRules::check(text, languageTag, isWord))) {
        QStringList replacements{finding.replacement};
        if (finding.kind == SpellIssue::Kind::spelling) {
            const QStringList &suggested = bestFor.value(text.sliced(finding.start, finding.end - finding.start));
            if (!suggested.isEmpty())
                replacements = suggested.first(std::min<qsizetype>(suggested.size(), std::max(1, suggestionCount)));
        }
        found.append({std::move(finding), std::move(replacements)});
    }
    return found;
}

std::expected<SpellCheckResult, QString> OfflineSpellChecker::check(const QString &text, const QString &languageTag,
                                                                    const QSet<QString> &personalWords)
{
    const std::lock_guard lock(m_mutex);
    const auto findings = findingsLocked(text, languageTag, personalWords, 1);
    if (!findings)
        return std::unexpected(findings.error());

    // Each finding becomes an issue on the exact text it covers, counted in text order as the review counts.
    SpellCheckResult result;
    result.language = languageTag;
    OccurrenceCounter occurrences(text);
    QList<const TextFinding *> issued;
    for (const Finding &found : *findings) {
        const TextFinding &finding = found.finding;
        SpellIssue issue;
        issue.original = text.sliced(finding.start, finding.end - finding.start);
        const auto occurrence = occurrences.at(issue.original, finding.start);
        if (!occurrence) {
            qCWarning(lcOffline).noquote() << "Offline check: a finding could not be counted at" << finding.start;
            continue;
        }
        issue.replacement = finding.replacement;
        issue.occurrence = *occurrence;
        issue.type = finding.kind;
        issue.explanation = finding.explanation;
        result.issues.append(issue);
        issued.append(&finding);
    }

    result.corrected = text;
    for (auto it = issued.crbegin(); it != issued.crend(); ++it)
        result.corrected.replace((*it)->start, (*it)->end - (*it)->start, (*it)->replacement);
    return result;
}
