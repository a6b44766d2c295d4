#pragma once

#include "offline/rules/TextFinding.h"

#include <QStringView>

#include <functional>

// Turkish words that are written apart but were joined to the word before: the question
// particle ("geliyormusun" -> "geliyor musun") and the conjunction "de/da" ("geldimde" ->
// "geldim de"). Only where the dictionary decides it: the joined word is not a word, the parts
// are, and the particle's vowel agrees with the word before. "da" after a voiceless consonant is
// left alone ("sokakda" is a misspelled "sokakta", not "sokak da"), as are words starting with a
// capital, since names take their endings after an apostrophe.
namespace TurkishParticleRule {
using IsWord = std::function<bool(const QString &)>;
QList<TextFinding> check(QStringView text, const IsWord &isWord);
} // namespace TurkishParticleRule
