#pragma once

#include <QString>
#include <QStringView>

// Text lengths as a person counts them: user-perceived characters (grapheme clusters).
namespace Graphemes {

qsizetype count(QStringView text);

// The first `limit` user-perceived characters of `text`; the text itself when it is not longer.
// Stops scanning once the limit is reached, so a huge text costs only its first `limit` characters.
QString prefix(const QString &text, qsizetype limit);

// An edit of `before` into `after` held to `limit` user-perceived characters: the edited text is
// cut to its first `limit` characters. A text that was already longer (it came from elsewhere, not
// from typing) is never shortened by an edit: it only cannot grow, so what the edit inserted is cut
// to fit. Deletions always pass.
QString limitEdit(const QString &before, const QString &after, qsizetype limit);

} // namespace Graphemes
