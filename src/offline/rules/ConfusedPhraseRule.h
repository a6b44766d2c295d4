#pragma once

#include "offline/rules/TextFinding.h"

#include <QStringView>

// Words and phrases that are almost always a slip for another: "could of" for "could have",
// "alot", "irregardless", "for all intensive purposes", "per say". "could of" is left alone where
// "of" starts a phrase of its own ("as much as he could of the food").
namespace ConfusedPhraseRule {
QList<TextFinding> check(QStringView text);
} // namespace ConfusedPhraseRule
