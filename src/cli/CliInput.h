#pragma once

#include <QString>

#include <optional>

namespace CliInput {

// The given text; all of standard input as UTF-8, unchanged (not trimmed), when it is absent or "-".
QString textOrStandardInput(const std::optional<QString> &text);

} // namespace CliInput
