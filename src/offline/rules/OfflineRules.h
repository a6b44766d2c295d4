#pragma once

#include "offline/rules/TextFinding.h"

#include <QString>
#include <QStringView>

#include <functional>

// The rules that check a text beyond its spelling, chosen by its language: the English ones for
// a tag starting with "en", the Turkish one for "tr", none for other languages.
namespace OfflineRules {
using IsWord = std::function<bool(const QString &)>;
// `isWord` tells whether the language's dictionary (or the user) knows a word; only rules that
// need a dictionary to decide call it.
QList<TextFinding> check(QStringView text, const QString &languageTag, const IsWord &isWord);
} // namespace OfflineRules
