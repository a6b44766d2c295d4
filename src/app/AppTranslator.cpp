#include "AppTranslator.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

namespace AppTranslator {

QString chosenLanguage()
{
    if (QString forced = qEnvironmentVariable("QUELMARK_LANG"); !forced.isEmpty())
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
    const QLocale chosen(language);
    const bool translated
        = translator->load(chosen, QStringLiteral("quelmark"), QStringLiteral("_"), QStringLiteral(":/i18n"));
    if (translated)
        QCoreApplication::installTranslator(translator); // installed last, so it is asked first
    else
        delete translator;
    // The window's language: the catalogue's, or English where there is none, as the window then
    // shows the English texts. What is worded in code follows it (how long ago an entry was made,
    // with its plural; letter case), never the system's language; numbers keep the user's region.
    QLocale::setDefault(translated ? chosen : QLocale(QLocale::English, chosen.territory()));
    return translated;
}

} // namespace AppTranslator
