#pragma once

#include "offline/rules/TextFinding.h"

#include <QStringView>

// "a" before a consonant sound and "an" before a vowel sound, judged by how the next word is
// said, not how it is spelt: "an hour", "a university", "a one-time", "an MBA". Where the sound
// is in doubt ("historic", "herb", "SQL", words read either as letters or as a word) nothing is said.
namespace ArticleRule {
QList<TextFinding> check(QStringView text);
} // namespace ArticleRule
