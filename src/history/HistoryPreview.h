#pragma once

#include <QString>

// How a history entry's text is previewed in a row: on one line.
namespace HistoryPreview {

// `text` with every line break (LF, CR, CR LF, VT, FF, NEL, U+2028, U+2029) replaced by one space.
QString singleLine(const QString &text);

} // namespace HistoryPreview
