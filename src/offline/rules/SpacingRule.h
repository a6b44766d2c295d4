#pragma once

#include "offline/rules/TextFinding.h"

#include <QStringView>

// Spaces in running text: two spaces between the words of a sentence, a space before
// , . ; : ! ?, and no space between a sentence's end and the next sentence ("end.The").
// Indented lines, aligned columns, two spaces after a sentence's end, ellipses (" ..."),
// emoticons (" :)"), times ("10 : 30") and dotted names ("Node.js", "example.Com/x") are left alone.
namespace SpacingRule {
QList<TextFinding> check(QStringView text);
} // namespace SpacingRule
