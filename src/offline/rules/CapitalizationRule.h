#pragma once

#include "offline/rules/TextFinding.h"

#include <QStringView>

// A sentence that starts with a small letter, and "i" written small as a word of its own.
// A full stop after an abbreviation ("e.g. the", "etc. and", "U.S. forces"), a list number
// ("1. install") or an ellipsis does not end a sentence; nor does a question or exclamation
// inside quotes ("“Where?” he asked"). Words that are names in small letters ("iPhone", "config.yaml") are left alone.
namespace CapitalizationRule {
QList<TextFinding> check(QStringView text);
} // namespace CapitalizationRule
