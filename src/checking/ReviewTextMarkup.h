#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

struct SpellIssue;

// How the review screen paints a working text: every pending issue marked in place, the
// focused one on a light background, and accepted replacements in green. The text is cut
// into runs of equal style that together cover it from start to end.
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

    // Pending issues are marked first, in issue order; then the first appearance of each
    // accepted issue's replacement turns green, keeping any background or underline there.
    static QList<Run> runs(const QString &workingText, const QList<SpellIssue> &issues, const QSet<QString> &resolved,
                           const QSet<QString> &accepted, const std::optional<QString> &focusedId);

    // {start, end, foreground ("text", "wrongRed", "myGreen"), focusBackground, underline} per run.
    static QVariantList toVariantList(const QList<Run> &runs);

    // Rich text of the runs with every piece of the text escaped and its blanks and line
    // breaks kept. `colours` maps "text", "wrongRed", "myGreen" and "sub" to colours.
    static QString toHtml(const QString &workingText, const QList<Run> &runs, const QVariantMap &colours);

    static QString foregroundName(Foreground foreground);
};
