#pragma once

#include "history/EntryRead.h"

#include <QString>

class ResultHistoryManager;

namespace CliEntryLookup {

// The stored entry whose id is the given UUID text (any letter case, with or without braces);
// missing for text that is not a UUID.
EntryRead find(ResultHistoryManager &history, const QString &idText);

// Says on standard error why the entry cannot be used, as "quelmark-cli COMMAND: ...", and
// returns the exit code: a missing entry is a usage error, a damaged one a failure.
int reportUnusable(const QString &command, const QString &idText, EntryReadFailure failure);

} // namespace CliEntryLookup
