#include "offline/HunspellDictionaries.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <map>

namespace {

// The region a language's dictionary usually comes in when the tag names none.
const std::map<QString, QString> &usualRegions()
{
    static const std::map<QString, QString> regions{
        {QStringLiteral("en"), QStringLiteral("US")}, {QStringLiteral("tr"), QStringLiteral("TR")},
        {QStringLiteral("de"), QStringLiteral("DE")}, {QStringLiteral("fr"), QStringLiteral("FR")},
        {QStringLiteral("es"), QStringLiteral("ES")}, {QStringLiteral("it"), QStringLiteral("IT")},
        {QStringLiteral("pt"), QStringLiteral("BR")}, {QStringLiteral("nl"), QStringLiteral("NL")},
        {QStringLiteral("sv"), QStringLiteral("SE")}, {QStringLiteral("da"), QStringLiteral("DK")},
        {QStringLiteral("pl"), QStringLiteral("PL")}, {QStringLiteral("ru"), QStringLiteral("RU")},
        {QStringLiteral("cs"), QStringLiteral("CZ")}, {QStringLiteral("uk"), QStringLiteral("UA")},
    };
    return regions;
}

// Languages whose Debian dictionary packages are split by region (hunspell-LANG-REGION).
const std::map<QString, QStringList> &packagesByRegion()
{
    static const std::map<QString, QStringList> regions{
        {QStringLiteral("en"),
         {QStringLiteral("US"), QStringLiteral("GB"), QStringLiteral("AU"), QStringLiteral("CA"),
          QStringLiteral("ZA")}},
        {QStringLiteral("de"), {QStringLiteral("DE"), QStringLiteral("AT"), QStringLiteral("CH")}},
        {QStringLiteral("pt"), {QStringLiteral("BR"), QStringLiteral("PT")}},
        {QStringLiteral("sv"), {QStringLiteral("SE")}},
    };
    return regions;
}

} // namespace

HunspellDictionaries::HunspellDictionaries(QStringList folders)
    : m_folders(std::move(folders))
{
}

QStringList HunspellDictionaries::defaultFolders()
{
    QStringList folders;
    for (const QString &data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        folders << data + QStringLiteral("/hunspell");
    for (const char *fixed : {"/usr/share/hunspell", "/usr/share/myspell", "/usr/share/myspell/dicts"}) {
        const QString folder = QString::fromLatin1(fixed);
        if (!folders.contains(folder))
            folders << folder;
    }
    return folders;
}

QString HunspellDictionaries::languageOf(const QString &languageTag)
{
    return languageTag.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0).toLower();
}

QString HunspellDictionaries::regionOf(const QString &languageTag)
{
    // The region is the two-letter (or three-digit) subtag after the language, skipping a script.
    const QStringList parts = QString(languageTag).replace(QLatin1Char('_'), QLatin1Char('-')).split(QLatin1Char('-'));
    for (qsizetype i = 1; i < parts.size(); ++i) {
        if (parts.at(i).size() == 2 || (parts.at(i).size() == 3 && parts.at(i).front().isDigit()))
            return parts.at(i).toUpper();
    }
    return {};
}

std::optional<HunspellDictionaries::Dictionary> HunspellDictionaries::named(const QString &name) const
{
    for (const QString &folder : m_folders) {
        const QString aff = folder + QLatin1Char('/') + name + QStringLiteral(".aff");
        const QString dic = folder + QLatin1Char('/') + name + QStringLiteral(".dic");
        if (QFileInfo(aff).isFile() && QFileInfo(dic).isFile())
            return Dictionary{name, aff, dic};
    }
    return std::nullopt;
}

std::optional<HunspellDictionaries::Dictionary> HunspellDictionaries::find(const QString &languageTag) const
{
    const QString language = languageOf(languageTag);
    if (language.isEmpty())
        return std::nullopt;
    QStringList names;
    if (const QString region = regionOf(languageTag); !region.isEmpty())
        names << language + QLatin1Char('_') + region;
    if (const auto usual = usualRegions().find(language); usual != usualRegions().end())
        names << language + QLatin1Char('_') + usual->second;
    for (const QString &name : names) {
        if (auto dictionary = named(name))
            return dictionary;
    }
    for (const QString &name : installedNames()) {
        if (name.startsWith(language + QLatin1Char('_')))
            return named(name);
    }
    return named(language);
}

QStringList HunspellDictionaries::installedNames() const
{
    QStringList names;
    for (const QString &folder : m_folders) {
        const QDir dir(folder);
        for (const QString &aff : dir.entryList({QStringLiteral("*.aff")}, QDir::Files)) {
            const QString name = aff.chopped(4);
            if (!names.contains(name) && dir.exists(name + QStringLiteral(".dic")))
                names << name;
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

QString HunspellDictionaries::packageFor(const QString &languageTag)
{
    const QString language = languageOf(languageTag);
    const auto split = packagesByRegion().find(language);
    if (split == packagesByRegion().end())
        return QStringLiteral("hunspell-") + language;
    QString region = regionOf(languageTag);
    if (!split->second.contains(region))
        region = split->second.front();
    return QStringLiteral("hunspell-%1-%2").arg(language, region.toLower());
}
