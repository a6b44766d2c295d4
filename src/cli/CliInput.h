#pragma once

#include <QString>

namespace CliInput {

// All of standard input as UTF-8, unchanged (not trimmed).
QString readStandardInput();

} // namespace CliInput
