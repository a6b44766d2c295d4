/*
 * Flattens a text to one line by copying it character by character, with a space in place of each
 * line break.
 */
#include "history/HistoryPreview.h"

namespace HistoryPreview {

QString singleLine(const QString &text)
{
    QString line;
    line.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        switch (c.unicode()) {
        case u'\r':
            if (i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i; // CR LF is one break
            // Breaks are not merged: "a", CR LF, CR LF, "b" gives two spaces between the letters.
            line.append(u' ');
            break;
        case u'\n':
        case u'\v':
        case u'\f':
        case 0x0085:
        case 0x2028:
        case 0x2029:
            line.append(u' ');
            break;
        default:
            line.append(c);
        }
    }
    return line;
}

} // namespace HistoryPreview
