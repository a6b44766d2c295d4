#pragma once

#include <QString>
#include <QStringView>

// Text lengths as a person counts them: user-perceived characters (grapheme clusters).
namespace Graphemes {

qsizetype count(QStringView text);

// The first `limit` user-perceived characters of `text`; the text itself when it is not longer.
// Stops scanning once the limit is reached, so a huge text costs only its first `limit` characters.
QString prefix(const QString &text, qsizetype limit);

} // namespace Graphemes
