#include "offline/rules/UnclosedPairRule.h"

#include "offline/rules/RuleText.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

struct Open {
    qsizetype at;
    QChar mark;
};

QChar closerOf(QChar opener)
{
    if (opener == QLatin1Char('('))
        return QLatin1Char(')');
    if (opener == QLatin1Char('['))
        return QLatin1Char(']');
    if (opener == QChar(0x201C))
        return QChar(0x201D);
    return QLatin1Char('"');
}

// Part of an emoticon: ":(", ":-)", ";)", "=)".
bool isInEmoticon(QStringView text, qsizetype at)
{
    qsizetype before = at - 1;
    if (before >= 0 && text[before] == QLatin1Char('-'))
        --before;
    return before >= 0
        && (text[before] == QLatin1Char(':') || text[before] == QLatin1Char(';') || text[before] == QLatin1Char('='));
}

bool isQuote(QChar mark)
{
    return mark == QLatin1Char('"') || mark == QChar(0x201C);
}

// The paragraph that starts at `at` (blank lines skipped) opens with a quote.
bool opensWithQuote(QStringView text, qsizetype at)
{
    while (at < text.size() && text[at].isSpace())
        ++at;
    return at < text.size() && (text[at] == QChar(0x201C) || text[at] == QLatin1Char('"'));
}

// Closes the nearest open `opener`; whatever was opened after it stays unclosed.
void close(QList<Open> &open, QChar opener, QList<Open> &unclosed)
{
    for (qsizetype index = open.size() - 1; index >= 0; --index) {
        if (open[index].mark != opener)
            continue;
        unclosed.append(open.sliced(index + 1));
        open.resize(index);
        return;
    }
}

void checkParagraph(QStringView text, qsizetype start, qsizetype end, QList<Open> &unclosed)
{
    QList<Open> open;
    for (qsizetype at = start; at < end; ++at) {
        const QChar c = text[at];
        if (c == QLatin1Char('(') || c == QLatin1Char('[')) {
            if (!isInEmoticon(text, at))
                open.append({at, c});
        } else if (c == QLatin1Char(')') || c == QLatin1Char(']')) {
            if (!isInEmoticon(text, at))
                close(open, c == QLatin1Char(')') ? QLatin1Char('(') : QLatin1Char('['), unclosed);
        } else if (c == QChar(0x201C)) {
            open.append({at, c});
        } else if (c == QChar(0x201D)) {
            close(open, QChar(0x201C), unclosed);
        } else if (c == QLatin1Char('"') && !(at > start && text[at - 1].isDigit())) {
            const bool isOpen
                = std::any_of(open.cbegin(), open.cend(), [](const Open &o) { return o.mark == QLatin1Char('"'); });
            if (isOpen)
                close(open, c, unclosed);
            else
                open.append({at, c});
        }
    }
    const bool runsOn = opensWithQuote(text, end);
    for (const Open &left : std::as_const(open)) {
        if (!(isQuote(left.mark) && runsOn))
            unclosed.append(left);
    }
}

// Where the paragraph that starts at `start` ends: at the line break before a blank line, or the text's end.
qsizetype paragraphEnd(QStringView text, qsizetype start)
{
    qsizetype from = start;
    while (true) {
        const qsizetype newline = text.indexOf(QLatin1Char('\n'), from);
        if (newline < 0)
            return text.size();
        qsizetype next = newline + 1;
        while (next < text.size() && text[next] != QLatin1Char('\n') && text[next].isSpace())
            ++next;
        if (next < text.size() && text[next] == QLatin1Char('\n'))
            return newline;
        from = next;
    }
}

} // namespace

QList<TextFinding> UnclosedPairRule::check(QStringView text)
{
    QList<Open> unclosed;
    for (qsizetype start = 0; start < text.size();) {
        const qsizetype end = paragraphEnd(text, start);
        checkParagraph(text, start, end, unclosed);
        start = end + 1;
    }

    QList<TextFinding> findings;
    for (const Open &left : std::as_const(unclosed)) {
        // A straight quote only counts as opening where it stands before a word.
        if (left.mark == QLatin1Char('"')
            && (left.at + 1 >= text.size() || text[left.at + 1].isSpace()
                || (left.at > 0 && !text[left.at - 1].isSpace() && !RuleText::isOpeningMark(text[left.at - 1]))))
            continue;
        findings.append(
            {left.at, left.at + 1, QString(left.mark), SpellIssue::Kind::punctuation,
             QCoreApplication::translate(
                 "OfflineRules", "This “%1” is never closed. Nothing is changed here: add its “%2” where it ends.")
                 .arg(left.mark, closerOf(left.mark))});
    }
    std::sort(findings.begin(), findings.end(),
              [](const TextFinding &a, const TextFinding &b) { return a.start < b.start; });
    return findings;
}
