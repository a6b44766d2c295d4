#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

class PreferencesStore;

// The words a user taught the offline spelling check, one list per language ("en" serves
// "en-US" and "en-GB" alike), kept in the preferences store so they outlive the app.
class PersonalDictionary {
public:
    explicit PersonalDictionary(PreferencesStore &preferences);

    // The preferences key of a language's list: "personalDictionary.en".
    static QString keyFor(const QString &languageTag);

    QStringList words(const QString &languageTag) const;
    // Adds the word unless it is there already; an empty word is ignored.
    void add(const QString &languageTag, const QString &word);

    // A word is known when it is listed as written, or when it starts a sentence with a capital
    // and is listed in lower case.
    static bool knows(const QSet<QString> &words, const QString &word);

private:
    PreferencesStore &m_preferences;
};
