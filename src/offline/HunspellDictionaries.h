#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Where the spelling dictionaries the system's packages install are found, and which one serves
// a language. A dictionary is a pair of files NAME.aff and NAME.dic, NAME being a locale such as
// "en_US" or "tr_TR" (or a bare language such as "fr").
class HunspellDictionaries {
public:
    struct Dictionary {
        QString name; // "en_US"
        QString affPath; // full path of the .aff file; the .dic file sits beside it
        QString dicPath;
    };

    // Looks in `folders`, in order; the first folder that has a dictionary of a name wins.
    explicit HunspellDictionaries(QStringList folders = defaultFolders());

    // Where Debian's hunspell-* and myspell-* packages put their files, plus the data folders
    // of XDG_DATA_HOME and XDG_DATA_DIRS ("hunspell" below each).
    static QStringList defaultFolders();

    // The dictionary for a BCP 47 tag ("en", "en-GB", "tr", "pt-BR"): the tag's own region when
    // given, then the language's usual region, then any region, then the bare language.
    std::optional<Dictionary> find(const QString &languageTag) const;

    // The Debian package that brings the dictionary for a tag ("hunspell-en-us", "hunspell-tr").
    static QString packageFor(const QString &languageTag);

    // The language part of a tag in lower case ("pt-BR" -> "pt"), and the region in upper case.
    static QString languageOf(const QString &languageTag);
    static QString regionOf(const QString &languageTag);

    // Every dictionary found, by name, sorted.
    QStringList installedNames() const;

private:
    std::optional<Dictionary> named(const QString &name) const;

    QStringList m_folders;
};
