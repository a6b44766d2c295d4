#pragma once

#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

// How the review screen paints a working text: every pending issue marked in place, the
// focused one on a light background, and accepted replacements in green. The text is cut
// into runs of equal style that together cover it from start to end. Where each mark goes is
// the review session's business; this class only paints the ranges it is given.
class ReviewTextMarkup {
public:
    enum class Foreground { text, wrongRed, myGreen };

    struct Run {
        qsizetype start = 0;
        qsizetype end = 0;
        Foreground foreground = Foreground::text;
        bool focusBackground = false; // "sub" at 22 % opacity
        bool underline = false;
        bool operator==(const Run &) const = default;
    };

    // One range [start, end) of the working text and what it shows.
    struct Mark {
        enum class Kind { pending, focused, accepted };
        qsizetype start = 0;
        qsizetype end = 0;
        Kind kind = Kind::pending;
        bool operator==(const Mark &) const = default;
    };

    // Pending marks (red and underlined) are painted first, then focused marks (light
    // background) over them; then every accepted mark turns its range green, keeping any
    // background or underline there. Ranges are clipped to the text.
    static QList<Run> runs(qsizetype textLength, const QList<Mark> &marks);

    // {start, end, foreground ("text", "wrongRed", "myGreen"), focusBackground, underline} per run.
    static QVariantList toVariantList(const QList<Run> &runs);

    // Rich text of the runs with every piece of the text escaped and its blanks and line
    // breaks kept. `colours` maps "text", "wrongRed", "myGreen" and "sub" to colours.
    static QString toHtml(const QString &workingText, const QList<Run> &runs, const QVariantMap &colours);

    static QString foregroundName(Foreground foreground);
};
