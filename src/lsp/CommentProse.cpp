#include "lsp/CommentProse.h"

#include "lsp/InlineProse.h"
#include "lsp/ParagraphBuilder.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <utility>

namespace ProseExtraction::CommentProse {

namespace {

constexpr unsigned commentFeatures = InlineProse::CodeSpans | InlineProse::Addresses | InlineProse::Markup
    | InlineProse::Identifiers | InlineProse::DocTags;

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\f');
}

bool isIdentifierCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

qsizetype lineEndFrom(QStringView text, qsizetype at)
{
    const qsizetype end = text.indexOf(QLatin1Char('\n'), at);
    return end < 0 ? text.size() : end;
}

// Where the line holding `at` starts, when only blanks stand before `at` on it; -1 otherwise.
qsizetype lineStartIfOnlyBlanksBefore(QStringView text, qsizetype at)
{
    while (at > 0 && isBlank(text[at - 1]))
        --at;
    return at == 0 || text[at - 1] == QLatin1Char('\n') ? at : -1;
}

// A comment line that holds code, not prose: "x = 1;", "foo(bar)", "} else {", "return x;", or a
// marker for a tool or the reader ("namespace", "NOLINT", "eslint-disable", "-*- coding: utf-8 -*-").
bool looksLikeCode(QStringView line)
{
    if (line.endsWith(QLatin1Char(';')) || line.endsWith(QLatin1Char('{')) || line.endsWith(QLatin1Char('}'))
        || line.startsWith(QLatin1Char('}')))
        return true;
    static const QRegularExpression code(QStringLiteral(
        R"(^([A-Za-z_][\w.\[\]>:-]*\s*([-+*/%|&]?=|==|!=)\s*\S|[A-Za-z_][\w.:>-]*\([^()]*\)$|#\s*(include|define|if|ifdef|ifndef|endif|else|pragma)\b|(namespace|NOLINT\w*|clang-format|eslint-\S+|noqa|shellcheck)\b|(pylint|type|fmt|vim):|@ts-|-\*-|(def|class|import|from|return|if|elif|else|for|while|fn|func|let|const|var|print|echo|export)\b.*[:;{})]$))"));
    return code.match(line).hasMatch();
}

// The length of a list item's marker in a comment ("- ", "* ", "1. "), or 0.
qsizetype listMarkerLength(QStringView line)
{
    if (line.size() >= 2 && QStringView(u"-*+").contains(line[0]) && line[1] == QLatin1Char(' '))
        return 2;
    qsizetype digits = 0;
    while (digits < line.size() && digits < 3 && line[digits].isDigit())
        ++digits;
    if (digits > 0 && digits + 1 < line.size() && (line[digits] == QLatin1Char('.') || line[digits] == QLatin1Char(')'))
        && line[digits + 1] == QLatin1Char(' '))
        return digits + 2;
    return 0;
}

bool startsDocTag(QStringView line)
{
    if (line.size() < 2)
        return false;
    const QChar first = line[0];
    return ((first == QLatin1Char('@') || first == QLatin1Char('\\')) && line[1].isLetter())
        || (first == QLatin1Char(':') && line[1].isLetter() && line.indexOf(QLatin1Char(':'), 1) > 1);
}

// Gathers a document's comment lines into paragraphs.
class Collector {
public:
    explicit Collector(QStringView document)
        : m_document(document)
    {
    }

    // One line of a comment's text, its comment markers cut away.
    // `afterMarker`: the line starts right after its comment marker, so deep indentation there
    // (five blanks or more, as Markdown indents code) sets an example apart.
    void line(Span content, bool afterMarker = true)
    {
        const QStringView text = m_document.sliced(content.start, content.end - content.start).trimmed();
        const bool hasWordCharacter
            = std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLetterOrNumber(); });
        qsizetype at = content.start;
        qsizetype indent = 0;
        while (at < content.end && isBlank(m_document[at])) {
            indent += m_document[at] == QLatin1Char('\t') ? 4 : 1;
            ++at;
        }
        // Columns laid out with runs of blanks are a usage table or an example, not sentences.
        const bool laidOut = text.contains(u"   ") || text.contains(QLatin1Char('\t'));
        if (!hasWordCharacter || looksLikeCode(text) || laidOut || (afterMarker && indent >= 5)) {
            end();
            return;
        }
        if (startsDocTag(text)) {
            end();
        } else if (const qsizetype marker = listMarkerLength(text); marker > 0) {
            end();
            at += marker;
        }
        m_source.appendLine(m_document, {at, content.end});
    }

    // The paragraph being gathered ends here; `fragment`: it follows code on its line.
    void end(bool fragment = false) { InlineProse::flush(m_source, commentFeatures, {}, m_found, fragment); }

    QList<Paragraph> take()
    {
        end();
        return std::move(m_found);
    }

private:
    QStringView m_document;
    ProseSource m_source;
    QList<Paragraph> m_found;
};

// Joins full-line comments on consecutive lines; any other comment stands alone.
class LineComments {
public:
    LineComments(QStringView document, Collector &collector)
        : m_document(document)
        , m_collector(collector)
    {
    }

    // A line comment whose text runs from `contentStart` to `lineEnd`; `commentStart` is its marker.
    void add(qsizetype commentStart, qsizetype contentStart, qsizetype lineEnd)
    {
        const qsizetype lineStart = lineStartIfOnlyBlanksBefore(m_document, commentStart);
        if (lineStart < 0 || lineStart != m_lastLineEnd + 1)
            m_collector.end();
        qsizetype contentEnd = lineEnd;
        if (contentEnd > contentStart && m_document[contentEnd - 1] == QLatin1Char('\r'))
            --contentEnd;
        m_collector.line({contentStart, std::max(contentStart, contentEnd)});
        if (lineStart < 0) {
            m_collector.end(true);
            m_lastLineEnd = -2;
        } else {
            m_lastLineEnd = lineEnd;
        }
    }

    // Something other than a full-line comment came between.
    void interrupt()
    {
        m_collector.end();
        m_lastLineEnd = -2;
    }

private:
    QStringView m_document;
    Collector &m_collector;
    qsizetype m_lastLineEnd = -2;
};

// The lines of [start, end) one by one, `strip` cutting each line's own markers.
template <typename Strip> void forEachLine(QStringView document, qsizetype start, qsizetype end, Strip strip)
{
    qsizetype at = start;
    while (at <= end) {
        qsizetype lineEnd = document.sliced(at, end - at).indexOf(QLatin1Char('\n'));
        lineEnd = lineEnd < 0 ? end : at + lineEnd;
        strip(Span{at, lineEnd}, at == start, lineEnd == end);
        at = lineEnd + 1;
    }
}

// The text of a /* */ comment whose inside is [start, end): leading stars of each line and the
// doc comment's extra '*' or '!' cut away.
void blockComment(QStringView document, qsizetype start, qsizetype end, Collector &collector)
{
    forEachLine(document, start, end, [&](Span line, bool first, bool last) {
        qsizetype from = line.start;
        qsizetype to = line.end;
        if (first) {
            while (from < to && (document[from] == QLatin1Char('*') || document[from] == QLatin1Char('!')))
                ++from;
        } else {
            while (from < to && isBlank(document[from]))
                ++from;
            if (from == to || document[from] != QLatin1Char('*')) {
                collector.line({from, to}, false); // no marker: its indentation is the code's
                return;
            }
            while (from < to && document[from] == QLatin1Char('*'))
                ++from;
        }
        if (last) {
            while (to > from && document[to - 1] == QLatin1Char('*'))
                --to;
        }
        collector.line({from, to});
    });
    collector.end();
}

class CStyleScanner {
public:
    explicit CStyleScanner(QStringView document)
        : m_text(document)
        , m_collector(document)
        , m_lineComments(document, m_collector)
    {
    }

    QList<Paragraph> scan()
    {
        const qsizetype size = m_text.size();
        qsizetype at = 0;
        while (at < size)
            at = m_inTemplate ? templateStep(at) : codeStep(at);
        return m_collector.take();
    }

private:
    QChar charAt(qsizetype index) const { return index < m_text.size() ? m_text[index] : QChar(); }

    qsizetype codeStep(qsizetype at)
    {
        const QChar c = m_text[at];
        if (c == QLatin1Char('/') && charAt(at + 1) == QLatin1Char('/')) {
            const qsizetype lineEnd = lineEndFrom(m_text, at);
            qsizetype content = at + 2;
            while (content < lineEnd && (m_text[content] == QLatin1Char('/') || m_text[content] == QLatin1Char('!')))
                ++content;
            m_lineComments.add(at, content, lineEnd);
            return lineEnd;
        }
        if (c == QLatin1Char('/') && charAt(at + 1) == QLatin1Char('*')) {
            const qsizetype close = m_text.indexOf(u"*/", at + 2);
            const qsizetype end = close < 0 ? m_text.size() : close;
            m_lineComments.interrupt();
            blockComment(m_text, at + 2, end, m_collector);
            return close < 0 ? m_text.size() : close + 2;
        }
        if (c == QLatin1Char('"'))
            return quotedEnd(at, QLatin1Char('"'), true);
        if (c == QLatin1Char('\''))
            return singleQuoteEnd(at);
        if (c == QLatin1Char('`')) {
            m_inTemplate = true;
            return at + 1;
        }
        if (c == QLatin1Char('{')) {
            ++m_braceDepth;
        } else if (c == QLatin1Char('}')) {
            --m_braceDepth;
            if (!m_templateDepths.isEmpty() && m_braceDepth == m_templateDepths.back()) {
                m_templateDepths.removeLast();
                m_inTemplate = true;
            }
        } else if (c == QLatin1Char('\n')) {
            // A line of code between two comment lines keeps them apart.
        } else if (isIdentifierCharacter(c) && (at == 0 || !isIdentifierCharacter(m_text[at - 1]))) {
            return identifierEnd(at);
        } else if (!isBlank(c)) {
            m_lineComments.interrupt();
        }
        return at + 1;
    }

    qsizetype templateStep(qsizetype at)
    {
        const QChar c = m_text[at];
        if (c == QLatin1Char('\\'))
            return at + 2;
        if (c == QLatin1Char('`')) {
            m_inTemplate = false;
            return at + 1;
        }
        if (c == QLatin1Char('$') && charAt(at + 1) == QLatin1Char('{')) {
            m_templateDepths.append(m_braceDepth);
            ++m_braceDepth;
            m_inTemplate = false;
            return at + 2;
        }
        return at + 1;
    }

    // A word of code, or the prefix of a raw string or of a character or string literal.
    qsizetype identifierEnd(qsizetype at)
    {
        m_lineComments.interrupt();
        qsizetype end = at;
        while (end < m_text.size() && isIdentifierCharacter(m_text[end]))
            ++end;
        const QStringView word = m_text.sliced(at, end - at);
        const QChar next = charAt(end);
        const bool literalPrefix
            = word == u"u8" || word == u"u" || word == u"U" || word == u"L" || word == u"b" || word == u"c";
        if (next == QLatin1Char('"')
            && (word == u"R" || word == u"u8R" || word == u"uR" || word == u"UR" || word == u"LR"))
            return cppRawStringEnd(end);
        if ((word == u"r" || word == u"br" || word == u"cr") && (next == QLatin1Char('"') || next == QLatin1Char('#')))
            return rustRawStringEnd(end);
        if (next == QLatin1Char('\'') && literalPrefix)
            return quotedEnd(end, QLatin1Char('\''), false);
        if (next == QLatin1Char('\''))
            return end + 1; // a digit separator (1'000)
        return end;
    }

    // R"delim( ... )delim"; `at` is the opening quote.
    qsizetype cppRawStringEnd(qsizetype at) const
    {
        const qsizetype open
            = m_text.sliced(at + 1, std::min<qsizetype>(17, m_text.size() - at - 1)).indexOf(QLatin1Char('('));
        if (open < 0)
            return at + 1;
        const QString closing = QLatin1Char(')') + m_text.sliced(at + 1, open).toString() + QLatin1Char('"');
        const qsizetype close = m_text.indexOf(closing, at + 2 + open);
        return close < 0 ? m_text.size() : close + closing.size();
    }

    // r"...", r#"..."#; `at` is the first '#' or the quote.
    qsizetype rustRawStringEnd(qsizetype at) const
    {
        qsizetype quote = at;
        while (quote < m_text.size() && m_text[quote] == QLatin1Char('#'))
            ++quote;
        if (charAt(quote) != QLatin1Char('"'))
            return quote;
        const QString closing = QLatin1Char('"') + QString(quote - at, QLatin1Char('#'));
        const qsizetype close = m_text.indexOf(closing, quote + 1);
        return close < 0 ? m_text.size() : close + closing.size();
    }

    // A literal from the quote at `at` to its unescaped closing quote; `spansLines` or not.
    qsizetype quotedEnd(qsizetype at, QChar quote, bool spansLines)
    {
        m_lineComments.interrupt();
        qsizetype end = at + 1;
        while (end < m_text.size()) {
            const QChar c = m_text[end];
            if (c == QLatin1Char('\\')) {
                end += 2;
                continue;
            }
            if (c == quote)
                return end + 1;
            if (c == QLatin1Char('\n') && !spansLines)
                return end;
            ++end;
        }
        return m_text.size();
    }

    // 'x', '\n', '\u{1F600}' (C, C++, Go, Rust), 'text' (JavaScript), or a Rust lifetime 'a, which
    // has no closing quote on its line.
    qsizetype singleQuoteEnd(qsizetype at)
    {
        m_lineComments.interrupt();
        const qsizetype lineEnd = lineEndFrom(m_text, at);
        qsizetype end = at + 1;
        while (end < lineEnd) {
            const QChar c = m_text[end];
            if (c == QLatin1Char('\\')) {
                end += 2;
                continue;
            }
            if (c == QLatin1Char('\''))
                return end + 1;
            ++end;
        }
        return at + 1;
    }

    QStringView m_text;
    Collector m_collector;
    LineComments m_lineComments;
    bool m_inTemplate = false;
    int m_braceDepth = 0;
    QList<int> m_templateDepths;
};

class HashScanner {
public:
    explicit HashScanner(QStringView document)
        : m_text(document)
        , m_collector(document)
        , m_lineComments(document, m_collector)
    {
    }

    QList<Paragraph> scan()
    {
        qsizetype at = m_text.startsWith(u"#!") ? lineEndFrom(m_text, 0) : 0;
        while (at < m_text.size())
            at = step(at);
        return m_collector.take();
    }

private:
    QChar charAt(qsizetype index) const { return index < m_text.size() ? m_text[index] : QChar(); }

    // A '#' starts a comment at a word's start only: not in "$#", "${x#y}" or "a#b".
    bool startsComment(qsizetype at) const
    {
        if (at == 0)
            return true;
        const QChar before = m_text[at - 1];
        return before.isSpace() || QStringView(u";|&()").contains(before);
    }

    qsizetype step(qsizetype at)
    {
        const QChar c = m_text[at];
        if (c == QLatin1Char('#') && startsComment(at)) {
            const qsizetype lineEnd = lineEndFrom(m_text, at);
            qsizetype content = at + 1;
            while (content < lineEnd && m_text[content] == QLatin1Char('#'))
                ++content;
            m_lineComments.add(at, content, lineEnd);
            return lineEnd;
        }
        if (c == QLatin1Char('\n')) {
            m_codeBeforeLine = m_lastCode;
            if (!m_pendingHeredoc.isEmpty())
                return heredocEnd(at + 1);
            return at + 1;
        }
        if (isBlank(c))
            return at + 1;
        m_lineComments.interrupt();
        if (c == QLatin1Char('\\')) {
            m_lastCode = c;
            return at + 2;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            m_lastCode = c;
            if (charAt(at + 1) == c && charAt(at + 2) == c)
                return tripleQuotedEnd(at, c);
            return quotedEnd(at, c);
        }
        if (c == QLatin1Char('<') && charAt(at + 1) == QLatin1Char('<') && charAt(at + 2) != QLatin1Char('<'))
            return heredocStart(at);
        m_lastCode = c;
        return at + 1;
    }

    qsizetype quotedEnd(qsizetype at, QChar quote) const
    {
        qsizetype end = at + 1;
        while (end < m_text.size()) {
            if (m_text[end] == QLatin1Char('\\')) {
                end += 2;
                continue;
            }
            if (m_text[end] == quote)
                return end + 1;
            ++end;
        }
        return m_text.size();
    }

    // A triple-quoted string; read as prose when it is a docstring: first on its line (after a
    // prefix like r or u), at the file's start or after a line ending in ':'.
    qsizetype tripleQuotedEnd(qsizetype at, QChar quote)
    {
        const QString closing(3, quote);
        const qsizetype close = m_text.indexOf(closing, at + 3);
        const qsizetype end = close < 0 ? m_text.size() : close;
        qsizetype prefix = at;
        while (prefix > 0 && at - prefix < 2 && QStringView(u"rRuUbBfF").contains(m_text[prefix - 1]))
            --prefix;
        const bool firstOnLine = lineStartIfOnlyBlanksBefore(m_text, prefix) >= 0;
        if (firstOnLine && (m_codeBeforeLine.isNull() || m_codeBeforeLine == QLatin1Char(':')))
            docstring(at + 3, end);
        return close < 0 ? m_text.size() : close + 3;
    }

    // Doctest lines (">>> ", "... ") and the output after them, up to a blank line, are code.
    void docstring(qsizetype start, qsizetype end)
    {
        m_lineComments.interrupt();
        bool inDoctest = false;
        forEachLine(m_text, start, end, [&](Span line, bool, bool) {
            const QStringView text = m_text.sliced(line.start, line.end - line.start).trimmed();
            if (text.startsWith(u">>>") || (inDoctest && !text.isEmpty())) {
                inDoctest = true;
                m_collector.end();
                return;
            }
            inDoctest = false;
            m_collector.line(line, false);
        });
        m_collector.end();
    }

    // "<<EOF", "<<-'END'", "<< \"X\"": the body starts on the next line.
    qsizetype heredocStart(qsizetype at)
    {
        qsizetype end = at + 2;
        if (charAt(end) == QLatin1Char('-') || charAt(end) == QLatin1Char('~'))
            ++end;
        while (end < m_text.size() && isBlank(m_text[end]))
            ++end;
        const QChar quote = charAt(end);
        const bool quoted = quote == QLatin1Char('\'') || quote == QLatin1Char('"');
        if (quoted)
            ++end;
        const qsizetype wordStart = end;
        while (end < m_text.size() && isIdentifierCharacter(m_text[end]) && m_text[end].unicode() < 0x80)
            ++end;
        if (end == wordStart || m_text[wordStart].isDigit())
            return at + 2;
        m_pendingHeredoc = m_text.sliced(wordStart, end - wordStart).toString();
        if (quoted && charAt(end) == quote)
            ++end;
        m_lastCode = QLatin1Char('<');
        return end;
    }

    // Skips a here-document's body from `bodyStart` to its delimiter line; when no line closes it,
    // what follows is read as code after all.
    qsizetype heredocEnd(qsizetype bodyStart)
    {
        const QString delimiter = std::exchange(m_pendingHeredoc, QString());
        if (m_unclosedHeredocs.contains(delimiter))
            return bodyStart;
        qsizetype at = bodyStart;
        while (at < m_text.size()) {
            const qsizetype lineEnd = lineEndFrom(m_text, at);
            QStringView line = m_text.sliced(at, lineEnd - at);
            while (line.startsWith(QLatin1Char('\t')))
                line = line.sliced(1);
            if (line.endsWith(QLatin1Char('\r')))
                line.chop(1);
            if (line == delimiter)
                return lineEnd;
            at = lineEnd + 1;
        }
        m_unclosedHeredocs.insert(delimiter);
        return bodyStart;
    }

    QStringView m_text;
    Collector m_collector;
    LineComments m_lineComments;
    QChar m_lastCode; // the last character of code read, none at the start
    QChar m_codeBeforeLine; // m_lastCode where the current line began
    QString m_pendingHeredoc;
    QSet<QString> m_unclosedHeredocs;
};

} // namespace

QList<Paragraph> cStyle(QStringView document)
{
    return CStyleScanner(document).scan();
}

QList<Paragraph> hash(QStringView document)
{
    return HashScanner(document).scan();
}

} // namespace ProseExtraction::CommentProse
