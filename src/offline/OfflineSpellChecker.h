#pragma once

#include "text/SpellCheckResult.h"
#include "offline/HunspellDictionaries.h"
#include "offline/rules/TextFinding.h"

#include <QSet>
#include <QString>

#include <expected>
#include <map>
#include <memory>
#include <mutex>

class LanguageIdentifier;
class SpellingSuggester;

// A spelling check that needs no network: the text's words against a dictionary the system's
// packages installed, with one spelling issue per misspelled word, in the shape of the model's
// check answer so that the same review, history and command line serve it.
//
// Dictionaries are loaded on first use and kept; check() may run on any one thread at a time.
class OfflineSpellChecker {
public:
    // `cacheFolder` keeps what suggestions are searched in, made once per dictionary; empty: no cache.
    explicit OfflineSpellChecker(const LanguageIdentifier &identifier,
                                 HunspellDictionaries dictionaries = HunspellDictionaries(),
                                 QString cacheFolder = defaultCacheFolder());
    ~OfflineSpellChecker();

    // The language to check a text in: the chosen tag when one is given, else the text's own
    // when a dictionary for it is installed, else the user's language when one for it is, else English.
    QString languageFor(const QString &text, const QString &chosen = {}) const;

    // Checks `text` in the language `languageTag`; the words in `personalWords` are correct.
    // Fails with a message for the user when no dictionary for the language is installed or it
    // cannot be read.
    std::expected<SpellCheckResult, QString> check(const QString &text, const QString &languageTag,
                                                   const QSet<QString> &personalWords = {});

    // What check() finds, by place in `text` and in text order, each with the rule that found it. A
    // misspelled word gets up to `suggestionCount` replacements, best first (the first is the one
    // check() proposes); a rule's finding has its one replacement.
    struct Finding {
        TextFinding finding;
        QStringList replacements;
    };
    std::expected<QList<Finding>, QString> findings(const QString &text, const QString &languageTag,
                                                    const QSet<QString> &personalWords = {}, int suggestionCount = 1);

    // Loads the dictionary for a language ahead of the first check.
    std::expected<void, QString> prepare(const QString &languageTag);

    // "spelling" in the app's cache folder.
    static QString defaultCacheFolder();

    // The language's name in the user's language ("English", "İngilizce").
    static QString languageName(const QString &languageTag);
    static QString missingDictionaryMessage(const QString &languageTag);

private:
    struct Loaded;
    std::expected<Loaded *, QString> load(const QString &languageTag);
    std::expected<QList<Finding>, QString> findingsLocked(const QString &text, const QString &languageTag,
                                                          const QSet<QString> &personalWords, int suggestionCount);

    const LanguageIdentifier &m_identifier;
    HunspellDictionaries m_dictionaries;
    QString m_cacheFolder;
    std::mutex m_mutex;
    std::map<QString, std::unique_ptr<Loaded>> m_loaded; // by dictionary name
};
