#pragma once

#include <QString>

class QCoreApplication;

// Installs the translation of the user's language. The English source texts are the keys, so
// English (or any language without a translation) shows them as they are.
namespace AppTranslator {

// QUELMARK_LANG, then the first entry of LANGUAGE, then the system locale ("tr", "tr_TR", ...).
QString chosenLanguage();

// Loads :/i18n/quelmark_<language>.qm if there is one; returns whether a translation is active.
// The default locale becomes the window's language: that language, or English without a catalogue.
bool install(QCoreApplication &app, const QString &language);

} // namespace AppTranslator
