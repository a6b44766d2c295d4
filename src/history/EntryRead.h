#pragma once

#include "history/ResultHistoryModel.h"

#include <expected>
#include <functional>

// Why an entry could not be read.
enum class EntryReadFailure {
    missing, // no entry with that id is stored (any more)
    unreadable, // its stored element cannot be decoded; it is kept as it is and never written over
};
// An entry as read from the history, or why it could not be.
using EntryRead = std::expected<ResultHistoryModel, EntryReadFailure>;
// One change of an entry, applied to the entry as stored at the moment it is written.
using EntryChange = std::function<void(ResultHistoryModel &)>;
