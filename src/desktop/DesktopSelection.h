#pragma once

#include "SelectionCheck.h"

// The desktop's primary selection (the text selected last, in any application) and clipboard.
namespace DesktopSelection {
QString read(SelectionCheck::Source source);
} // namespace DesktopSelection
