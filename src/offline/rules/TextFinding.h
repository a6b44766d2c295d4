#pragma once

#include "text/SpellCheckResult.h"

#include <QList>
#include <QString>

// One thing found wrong in a text, by place: [start, end) of the checked text, what it should
// become and why. The spelling check and the rules both report in this shape, so one step can
// weigh them against each other before they become the answer's issues.
struct TextFinding {
    qsizetype start = 0;
    qsizetype end = 0;
    QString replacement; // the text at [start, end) itself when there is nothing to change
    SpellIssue::Kind kind = SpellIssue::Kind::grammar;
    QString explanation;
    // The finding names the intended words more exactly than a spelling suggestion would
    // ("alot" -> "a lot", a Turkish particle written apart), so it wins where they overlap.
    bool overridesSpelling = false;
    // The rule that found it ("spelling", "repeated-word", ...), as editors show a finding's code.
    QString rule;

    bool overlaps(const TextFinding &other) const { return start < other.end && other.start < end; }
};

namespace TextFindings {

// The spelling findings and the rule findings as one list in text order, no two sharing a
// character: of overlapping rule findings the one that starts first stays (the earlier rule on a
// tie); a rule finding that overlaps a spelling one gives way to it, unless it overrides spelling.
QList<TextFinding> combined(const QList<TextFinding> &spelling, QList<TextFinding> rules);

} // namespace TextFindings
