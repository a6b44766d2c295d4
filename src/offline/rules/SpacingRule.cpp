/*
 * Looks for three slips of spacing: two spaces between words, a space before punctuation, and none
 * between two sentences. The text is taken line by line, and a line that seems laid out by hand is
 * skipped whole. Each check works with places inside the line and adds the line's offset to report
 * places in the full text. A finding covers the neighbouring words as well as the gap, so findings
 * of different checks can overlap: in "one  two ," both include "two". Each replacement is built
 * from the line as written, without the others' changes.
 */
#include "offline/rules/SpacingRule.h"

#include "offline/rules/RuleText.h"

#include <QCoreApplication>

namespace {

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

bool isSentencePunctuation(QChar c)
{
    return c == QLatin1Char(',') || c == QLatin1Char('.') || c == QLatin1Char(';') || c == QLatin1Char(':')
        || c == QLatin1Char('!') || c == QLatin1Char('?');
}

// Where the word or mark run that ends at `end` starts, and where the one that starts at
// `start` ends: blanks and brackets or quotes around it are left out.
qsizetype runStartBefore(QStringView line, qsizetype end)
{
    while (end > 0 && !line[end - 1].isSpace() && !RuleText::isOpeningMark(line[end - 1]))
        --end;
    return end;
}

qsizetype runEndAfter(QStringView line, qsizetype start)
{
    while (start < line.size() && !line[start].isSpace() && !RuleText::isClosingMark(line[start]))
        ++start;
    return start;
}

// A line laid out by hand: indented, or with tabs or wider gaps that align columns.
bool isLaidOut(QStringView line)
{
    // Three spaces anywhere exclude the line from all three checks, not just from the one for
    // double spaces.
    return (!line.isEmpty() && isBlank(line.front())) || line.contains(QLatin1Char('\t'))
        || line.contains(QLatin1StringView("   "));
}

void doubleSpaces(QStringView line, qsizetype offset, QList<TextFinding> &findings)
{
    // Starting at 1 and stopping two short of the end leaves a character on both sides of the pair
    // to read, so a gap at the line's edge is not reported.
    for (qsizetype at = 1; at + 2 < line.size(); ++at) {
        if (line[at] != QLatin1Char(' ') || line[at + 1] != QLatin1Char(' '))
            continue;
        const QChar before = line[at - 1];
        const QChar after = line[at + 2];
        // Two spaces after a sentence's end are an old convention, not a slip.
        if (!(before.isLetterOrNumber() || before == QLatin1Char(',') || before == QLatin1Char(';'))
            || !after.isLetterOrNumber())
            continue;
        const qsizetype start = runStartBefore(line, at);
        const qsizetype end = runEndAfter(line, at + 2);
        // For "one  two" the pair is at 3, start is 0 and end is 8. The parts "one" and "two" are
        // joined by a single space, and the finding covers all 8 characters.
        findings.append({offset + start, offset + end,
                         line.sliced(start, at - start).toString() + QLatin1Char(' ')
                             + line.sliced(at + 2, end - at - 2).toString(),
                         SpellIssue::Kind::punctuation,
                         QCoreApplication::translate("OfflineRules", "One space is enough between words.")});
        ++at;
    }
}

void spaceBeforePunctuation(QStringView line, qsizetype offset, QList<TextFinding> &findings)
{
    for (qsizetype at = 1; at < line.size(); ++at) {
        const QChar mark = line[at];
        if (!isSentencePunctuation(mark) || line[at - 1] != QLatin1Char(' '))
            continue;
        qsizetype spaceStart = at - 1;
        // Goes back to the first space of the gap, so the replacement drops the whole gap, not
        // just the space next to the mark.
        while (spaceStart > 0 && line[spaceStart - 1] == QLatin1Char(' '))
            --spaceStart;
        if (spaceStart == 0)
            continue;
        const QChar before = line[spaceStart - 1];
        if (!before.isLetterOrNumber() && !RuleText::isClosingMark(before))
            continue;
        // The mark must end where it stands: not " .NET", " :)", " ..." or ". . .".
        const bool isColon = mark == QLatin1Char(':') || mark == QLatin1Char(';'); // " :)" is a face
        // In "what ?!" the "?" counts as ending here because "!" follows. The finding stops after
        // the "?", and the "!" stays in the text untouched; having no space before it, it gets no
        // finding of its own.
        const bool endsHere = at + 1 == line.size() || line[at + 1].isSpace()
            || (!isColon && RuleText::isClosingMark(line[at + 1]))
            || ((mark == QLatin1Char('!') || mark == QLatin1Char('?'))
                && (line[at + 1] == QLatin1Char('!') || line[at + 1] == QLatin1Char('?')));
        if (!endsHere)
            continue;
        // Leaves a spaced ellipsis alone at its first stop. The later stops drop out earlier,
        // since the character before their gap is a stop and not a letter, digit or closing mark.
        if (mark == QLatin1Char('.') && at + 2 < line.size() && line[at + 2] == QLatin1Char('.'))
            continue;
        if (before.isDigit() && at + 2 < line.size() && line[at + 2].isDigit())
            continue; // "10 : 30", "1 , 2"
        const qsizetype start = runStartBefore(line, spaceStart);
        // "Really !" has its space at 6 and its mark at 7, so [0, 8) is replaced by "Really!".
        findings.append({offset + start, offset + at + 1, line.sliced(start, spaceStart - start).toString() + mark,
                         SpellIssue::Kind::punctuation,
                         QCoreApplication::translate("OfflineRules", "No space goes before “%1”.").arg(mark)});
    }
}

// A letter word's start before `at`, or -1 when the chunk holds anything else before it.
qsizetype plainWordStartBefore(QStringView line, qsizetype at)
{
    qsizetype start = at;
    while (start > 0 && line[start - 1].isLetter())
        --start;
    // One letter is too little, which leaves out initials and "e.g."; a capital before the mark
    // leaves out "U.S." and the like.
    if (at - start < 2 || !line[at - 1].isLower())
        return -1;
    // Something other than a blank or opening mark before the letters means a longer chunk, such
    // as the middle of a dotted name.
    if (start > 0 && !line[start - 1].isSpace() && !RuleText::isOpeningMark(line[start - 1]))
        return -1;
    return start;
}

void noSpaceAfterSentenceEnd(QStringView line, qsizetype offset, QList<TextFinding> &findings)
{
    // The bounds leave room for two characters before the mark and two after it, as the tests
    // below read that far.
    for (qsizetype at = 2; at + 2 < line.size(); ++at) {
        const QChar mark = line[at];
        if (mark != QLatin1Char('.') && mark != QLatin1Char('!') && mark != QLatin1Char('?'))
            continue;
        // A capital followed by a small letter is required, so "file.TXT" is passed over.
        if (!line[at + 1].isUpper() || !line[at + 2].isLower())
            continue;
        const qsizetype start = plainWordStartBefore(line, at);
        if (start < 0)
            continue;
        // The next word: a capital, then small letters to the chunk's end or its closing punctuation.
        qsizetype end = at + 2;
        while (end < line.size() && line[end].isLower())
            ++end;
        // A second capital, a digit or a hyphen here suggests a name rather than a sentence's
        // first word: "call.MyClass" stops at the "C" and is skipped.
        if (end < line.size() && !line[end].isSpace() && !isSentencePunctuation(line[end])
            && !RuleText::isClosingMark(line[end]))
            continue;
        const qsizetype chunkEnd = runEndAfter(line, end);
        const QStringView rest = line.sliced(end, chunkEnd - end);
        // What follows the word decides: ".com" after it means the name continues, while a lone
        // stop or a closing "..." is ordinary punctuation and the finding is kept.
        if (rest.contains(QLatin1Char('/'))
            || (rest.contains(QLatin1Char('.')) && rest.size() > 1 && !rest.endsWith(QLatin1Char('.'))))
            continue; // a dotted name or an address goes on
        // In "It ended.Then we" the mark is at 8, start is 3 and end is 13. "ended." and "Then"
        // are joined with a space to replace [3, 13).
        findings.append(
            {offset + start, offset + end,
             line.sliced(start, at + 1 - start).toString() + QLatin1Char(' ')
                 + line.sliced(at + 1, end - at - 1).toString(),
             SpellIssue::Kind::punctuation,
             QCoreApplication::translate("OfflineRules", "A space goes after “%1” before the next sentence.")
                 .arg(mark)});
    }
}

} // namespace

QList<TextFinding> SpacingRule::check(QStringView text)
{
    QList<TextFinding> findings;
    qsizetype lineStart = 0;
    // Equality is allowed so that an empty text or one ending in a line break still yields a last,
    // empty line, in which the checks find nothing. The step past lineEnd then ends the loop.
    while (lineStart <= text.size()) {
        qsizetype lineEnd = text.indexOf(QLatin1Char('\n'), lineStart);
        if (lineEnd < 0)
            lineEnd = text.size();
        const QStringView line = text.sliced(lineStart, lineEnd - lineStart);
        if (!isLaidOut(line)) {
            doubleSpaces(line, lineStart, findings);
            spaceBeforePunctuation(line, lineStart, findings);
            noSpaceAfterSentenceEnd(line, lineStart, findings);
        }
        lineStart = lineEnd + 1;
    }
    return findings;
}
