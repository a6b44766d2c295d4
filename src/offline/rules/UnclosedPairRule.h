#pragma once

#include "offline/rules/TextFinding.h"

#include <QStringView>

// An opening bracket "(" "[" or double quote (“ or ") that its paragraph never closes. A quote
// left open at a paragraph's end is fine when the next paragraph opens one again (a quotation
// that runs on over paragraphs); emoticons (":(", ";)") are no brackets, a straight quote after a
// digit is inches (5"), and single quotes are left alone (they double as apostrophes).
namespace UnclosedPairRule {
QList<TextFinding> check(QStringView text);
} // namespace UnclosedPairRule
