#pragma once

#include "offline/rules/TextFinding.h"

#include <QStringView>

// A word written twice in a row ("the the"), apart from the words that English doubles on
// purpose ("had had", "that that", "is is", "no no").
namespace RepeatedWordRule {
QList<TextFinding> check(QStringView text);
} // namespace RepeatedWordRule
