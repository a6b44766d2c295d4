#include "AppTranslator.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

namespace AppTranslator {

QString chosenLanguage()
{
    if (const QString forced = qEnvironmentVariable("QUELMARK_LANG"); !forced.isEmpty())
        return forced;
    // LANGUAGE is a colon-separated priority list ("tr:en").
    if (const QString languages = qEnvironmentVariable("LANGUAGE"); !languages.isEmpty())
        return languages.section(u':', 0, 0);
    return QLocale::system().name();
}

bool install(QCoreApplication &app, const QString &language)
{
    // The English words for keys that are not English text, under every language: a language
    // without a catalogue, or a text its catalogue lacks, never shows a bare key.
    auto *english = new QTranslator(&app);
    if (english->load(QStringLiteral(":/i18n/quelmark_en.qm")))
        QCoreApplication::installTranslator(english);
    else
        delete english;
    auto *translator = new QTranslator(&app);
    if (!translator->load(QLocale(language), QStringLiteral("quelmark"), QStringLiteral("_"),
                          QStringLiteral(":/i18n"))) {
        delete translator;
        return false;
    }
    // Installed last, so it is asked first.
    QCoreApplication::installTranslator(translator);
    // Phrases built in code (how long ago an entry was made) follow the interface's language.
    QLocale::setDefault(QLocale(language));
    return true;
}

} // namespace AppTranslator
