#pragma once

#include "history/ResultHistoryModel.h"

#include <QString>

#include <optional>

class ResultHistoryManager;

namespace CliEntryLookup {

// The stored entry whose id is the given UUID text (any letter case, with or without braces).
std::optional<ResultHistoryModel> find(const ResultHistoryManager &history, const QString &idText);

} // namespace CliEntryLookup
