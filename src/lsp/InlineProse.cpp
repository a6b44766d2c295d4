#include "lsp/InlineProse.h"

#include <QHash>
#include <QRegularExpression>

#include <array>
#include <utility>

namespace ProseExtraction::InlineProse {

namespace {

// Longest link label, destination or title looked for; longer ones are read as text, which keeps
// every search short on any input.
constexpr qsizetype longestLinkPart = 1000;
constexpr qsizetype longestTag = 1000;

bool isAsciiPunctuation(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'!' && u <= u'/') || (u >= u':' && u <= u'@') || (u >= u'[' && u <= u'`') || (u >= u'{' && u <= u'~');
}

bool isAsciiLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
}

bool isAsciiAlphanumeric(QChar c)
{
    return isAsciiLetter(c) || (c.unicode() >= u'0' && c.unicode() <= u'9');
}

// Unicode punctuation and symbols, as emphasis flanking counts them.
bool isPunctuation(QChar c)
{
    return c.isPunct() || c.isSymbol();
}

bool isOpeningBracketOrQuote(QChar c)
{
    return c == QLatin1Char('(') || c == QLatin1Char('[') || c == QLatin1Char('"') || c == QLatin1Char('\'')
        || c == QLatin1Char('<') || c == QLatin1Char('*') || c == QLatin1Char('_') || c == QChar(0x201C)
        || c == QChar(0x2018);
}

bool isLocalPartCharacter(QChar c)
{
    return isAsciiAlphanumeric(c) || c == QLatin1Char('.') || c == QLatin1Char('_') || c == QLatin1Char('%')
        || c == QLatin1Char('+') || c == QLatin1Char('-');
}

bool isIdentifierCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

struct NamedEntity {
    const char16_t *name;
    char16_t character;
};

// The HTML entities people write in Markdown by hand; any other name reads as it stands.
constexpr std::array<NamedEntity, 62> namedEntities{{
    {u"amp", u'&'},         {u"lt", u'<'},          {u"gt", u'>'},          {u"quot", u'"'},
    {u"apos", u'\''},       {u"nbsp", u'\u00A0'},   {u"ensp", u'\u2002'},   {u"emsp", u'\u2003'},
    {u"thinsp", u'\u2009'}, {u"mdash", u'\u2014'},  {u"ndash", u'\u2013'},  {u"hellip", u'\u2026'},
    {u"copy", u'\u00A9'},   {u"reg", u'\u00AE'},    {u"trade", u'\u2122'},  {u"laquo", u'\u00AB'},
    {u"raquo", u'\u00BB'},  {u"lsquo", u'\u2018'},  {u"rsquo", u'\u2019'},  {u"ldquo", u'\u201C'},
    {u"rdquo", u'\u201D'},  {u"sbquo", u'\u201A'},  {u"bdquo", u'\u201E'},  {u"times", u'\u00D7'},
    {u"divide", u'\u00F7'}, {u"deg", u'\u00B0'},    {u"plusmn", u'\u00B1'}, {u"middot", u'\u00B7'},
    {u"bull", u'\u2022'},   {u"euro", u'\u20AC'},   {u"pound", u'\u00A3'},  {u"yen", u'\u00A5'},
    {u"cent", u'\u00A2'},   {u"sect", u'\u00A7'},   {u"para", u'\u00B6'},   {u"shy", u'\u00AD'},
    {u"rarr", u'\u2192'},   {u"larr", u'\u2190'},   {u"harr", u'\u2194'},   {u"minus", u'\u2212'},
    {u"aacute", u'\u00E1'}, {u"eacute", u'\u00E9'}, {u"iacute", u'\u00ED'}, {u"oacute", u'\u00F3'},
    {u"uacute", u'\u00FA'}, {u"agrave", u'\u00E0'}, {u"egrave", u'\u00E8'}, {u"ograve", u'\u00F2'},
    {u"acirc", u'\u00E2'},  {u"ecirc", u'\u00EA'},  {u"ocirc", u'\u00F4'},  {u"auml", u'\u00E4'},
    {u"euml", u'\u00EB'},   {u"iuml", u'\u00EF'},   {u"ouml", u'\u00F6'},   {u"uuml", u'\u00FC'},
    {u"Auml", u'\u00C4'},   {u"Ouml", u'\u00D6'},   {u"Uuml", u'\u00DC'},   {u"szlig", u'\u00DF'},
    {u"ccedil", u'\u00E7'}, {u"ntilde", u'\u00F1'},
}};

// Where `needle` next occurs at or after a position, remembered so that a text with many openers
// and no closer is searched once.
class NextOccurrence {
public:
    NextOccurrence(QStringView text, QStringView needle)
        : m_text(text)
        , m_needle(needle)
    {
    }
    qsizetype from(qsizetype position)
    {
        if (m_found == -1 && m_searchedFrom >= 0 && position >= m_searchedFrom)
            return -1;
        if (m_found >= position)
            return m_found;
        m_searchedFrom = position;
        m_found = m_text.indexOf(m_needle, position);
        return m_found;
    }

private:
    QStringView m_text;
    QStringView m_needle;
    qsizetype m_searchedFrom = -1;
    qsizetype m_found = -2;
};

class Scanner {
public:
    Scanner(const ProseSource &source, unsigned features, const QSet<QString> &linkLabels)
        : m_source(source)
        , m_text(source.text())
        , m_features(features)
        , m_linkLabels(linkLabels)
        , m_commentEnd(m_text, u"-->")
        , m_instructionEnd(m_text, u"?>")
        , m_cdataEnd(m_text, u"]]>")
        , m_declarationEnd(m_text, u">")
    {
        if (has(CodeSpans))
            indexBacktickRuns();
    }

    void run(ParagraphBuilder &builder)
    {
        const qsizetype size = m_text.size();
        qsizetype at = 0;
        while (at < size)
            at = step(at);
        m_edits.applyTo(builder, 0, size);
    }

private:
    struct Opener {
        qsizetype at;
        bool isImage;
    };
    struct Runs {
        QList<qsizetype> starts;
        qsizetype next = 0;
    };

    bool has(Feature feature) const { return (m_features & feature) != 0; }
    QChar charAt(qsizetype index) const { return index < m_text.size() ? m_text[index] : QChar(u' '); }
    QChar charBefore(qsizetype index) const { return index > 0 ? m_text[index - 1] : QChar(u' '); }

    qsizetype runLength(qsizetype at, QChar c) const
    {
        qsizetype end = at;
        while (end < m_text.size() && m_text[end] == c)
            ++end;
        return end - at;
    }

    // The start of a whitespace-delimited token, or of the token after one opening bracket or quote.
    bool isTokenStart(qsizetype at) const
    {
        if (at == 0 || charBefore(at).isSpace())
            return true;
        return isOpeningBracketOrQuote(charBefore(at)) && (at == 1 || m_text[at - 2].isSpace());
    }

    qsizetype step(qsizetype at)
    {
        const QChar c = m_text[at];
        if (c == QLatin1Char('`') && has(CodeSpans))
            return codeSpan(at);
        if (has(Markup)) {
            if (c == QLatin1Char('\\'))
                return escape(at);
            if (c == QLatin1Char('<')) {
                if (const qsizetype end = autolinkEnd(at); end > 0) {
                    m_edits.standIn(at, end);
                    return end;
                }
                if (const qsizetype end = htmlEnd(at); end > 0) {
                    if (isLineBreakTag(at))
                        m_edits.standIn(at, end, QStringLiteral(" "));
                    else
                        m_edits.drop(at, end);
                    return end;
                }
            }
            if (c == QLatin1Char('&')) {
                if (const qsizetype end = entity(at); end > 0)
                    return end;
            }
        }
        if (has(DocTags)) {
            if (const qsizetype end = docTagEnd(at); end > at) {
                m_edits.standIn(at, end);
                return end;
            }
        }
        if (has(Addresses) && isTokenStart(at)) {
            if (const qsizetype end = addressEnd(at); end > at) {
                m_edits.standIn(at, end);
                return end;
            }
        }
        if (has(Identifiers) && (at == 0 || !isIdentifierCharacter(charBefore(at)))) {
            if (const qsizetype end = identifierEnd(at); end > at) {
                m_edits.standIn(at, end);
                return end;
            }
        }
        if (has(Markup)) {
            if (c == QLatin1Char('!') && charAt(at + 1) == QLatin1Char('[')) {
                m_openers.append({at, true});
                return at + 2;
            }
            if (c == QLatin1Char('[')) {
                m_openers.append({at, false});
                return at + 1;
            }
            if (c == QLatin1Char(']'))
                return closeBracket(at);
            if (c == QLatin1Char('*') || c == QLatin1Char('_') || c == QLatin1Char('~'))
                return emphasis(at, c);
        }
        return at + 1;
    }

    void indexBacktickRuns()
    {
        const qsizetype size = m_text.size();
        for (qsizetype at = 0; at < size;) {
            if (m_text[at] != QLatin1Char('`')) {
                ++at;
                continue;
            }
            const qsizetype length = runLength(at, QLatin1Char('`'));
            m_backtickRuns[length].starts.append(at);
            at += length;
        }
    }

    // A code span from the run at `at` to the next run of the same length; a run without one is text.
    qsizetype codeSpan(qsizetype at)
    {
        const qsizetype length = runLength(at, QLatin1Char('`'));
        Runs &runs = m_backtickRuns[length];
        while (runs.next < runs.starts.size() && runs.starts[runs.next] <= at)
            ++runs.next;
        // A run found inside an earlier span is part of it, not a closer: it lies before `at` and is passed.
        if (runs.next == runs.starts.size())
            return at + length;
        const qsizetype end = runs.starts[runs.next] + length;
        m_edits.standIn(at, end);
        return end;
    }

    qsizetype escape(qsizetype at)
    {
        if (at + 1 < m_text.size() && (isAsciiPunctuation(m_text[at + 1]) || m_source.isJoint(at + 1))) {
            m_edits.drop(at, at + 1); // before a line break: a hard break, which reads as the break's space
            return m_source.isJoint(at + 1) ? at + 1 : at + 2;
        }
        return at + 1;
    }

    // <scheme:...> or <name@host>.
    qsizetype autolinkEnd(qsizetype at) const
    {
        qsizetype end = at + 1;
        const qsizetype size = m_text.size();
        while (end < size && end - at < longestTag && m_text[end] != QLatin1Char('>') && m_text[end] != QLatin1Char('<')
               && !m_text[end].isSpace())
            ++end;
        if (end >= size || m_text[end] != QLatin1Char('>'))
            return -1;
        const QStringView inside = QStringView(m_text).sliced(at + 1, end - at - 1);
        const qsizetype colon = inside.indexOf(QLatin1Char(':'));
        if (colon >= 2 && colon <= 32 && isAsciiLetter(inside.front())) {
            for (qsizetype index = 1; index < colon; ++index) {
                const QChar c = inside[index];
                if (!isAsciiAlphanumeric(c) && c != QLatin1Char('+') && c != QLatin1Char('.') && c != QLatin1Char('-'))
                    return -1;
            }
            return end + 1;
        }
        const qsizetype atSign = inside.indexOf(QLatin1Char('@'));
        if (atSign > 0 && atSign + 1 < inside.size() && inside.sliced(atSign + 1).contains(QLatin1Char('.')))
            return end + 1;
        return -1;
    }

    qsizetype tagNameEnd(qsizetype at) const
    {
        if (!isAsciiLetter(charAt(at)))
            return -1;
        qsizetype end = at + 1;
        while (end < m_text.size() && (isAsciiAlphanumeric(m_text[end]) || m_text[end] == QLatin1Char('-')))
            ++end;
        return end;
    }

    qsizetype skipBlanks(qsizetype at) const
    {
        while (at < m_text.size() && m_text[at].isSpace())
            ++at;
        return at;
    }

    // An open tag: name, attributes, optional '/', '>'.
    qsizetype openTagEnd(qsizetype at) const
    {
        qsizetype end = tagNameEnd(at + 1);
        if (end < 0)
            return -1;
        const qsizetype limit = std::min(m_text.size(), at + longestTag);
        while (end < limit) {
            const qsizetype afterBlanks = skipBlanks(end);
            const QChar c = charAt(afterBlanks);
            if (c == QLatin1Char('>'))
                return afterBlanks + 1;
            if (c == QLatin1Char('/') && charAt(afterBlanks + 1) == QLatin1Char('>'))
                return afterBlanks + 2;
            if (afterBlanks == end)
                return -1; // an attribute needs a blank before it
            const bool nameStart = isAsciiLetter(c) || c == QLatin1Char('_') || c == QLatin1Char(':');
            if (!nameStart)
                return -1;
            end = afterBlanks + 1;
            while (end < limit
                   && (isAsciiAlphanumeric(m_text[end]) || m_text[end] == QLatin1Char('_')
                       || m_text[end] == QLatin1Char('.') || m_text[end] == QLatin1Char(':')
                       || m_text[end] == QLatin1Char('-')))
                ++end;
            const qsizetype beforeValue = skipBlanks(end);
            if (charAt(beforeValue) != QLatin1Char('='))
                continue;
            qsizetype value = skipBlanks(beforeValue + 1);
            if (value >= limit)
                return -1;
            const QChar quote = charAt(value);
            if (quote == QLatin1Char('"') || quote == QLatin1Char('\'')) {
                const qsizetype close = QStringView(m_text).sliced(value + 1, limit - value - 1).indexOf(quote);
                if (close < 0)
                    return -1;
                end = value + 1 + close + 1;
            } else {
                while (value < limit && !m_text[value].isSpace() && m_text[value] != QLatin1Char('"')
                       && m_text[value] != QLatin1Char('\'') && m_text[value] != QLatin1Char('=')
                       && m_text[value] != QLatin1Char('<') && m_text[value] != QLatin1Char('>')
                       && m_text[value] != QLatin1Char('`'))
                    ++value;
                if (value == skipBlanks(beforeValue + 1))
                    return -1;
                end = value;
            }
        }
        return -1;
    }

    // An HTML tag, comment, processing instruction, declaration or CDATA section starting at `at`.
    qsizetype htmlEnd(qsizetype at)
    {
        const QStringView rest = QStringView(m_text).sliced(at);
        const auto closedBy = [&](NextOccurrence &closer, qsizetype from, qsizetype closerLength) -> qsizetype {
            const qsizetype found = closer.from(from);
            return found < 0 ? -1 : found + closerLength;
        };
        if (rest.startsWith(u"<!--"))
            return rest.startsWith(u"<!-->") ? at + 5
                : rest.startsWith(u"<!--->") ? at + 6
                                             : closedBy(m_commentEnd, at + 4, 3);
        if (rest.startsWith(u"<?"))
            return closedBy(m_instructionEnd, at + 2, 2);
        if (rest.startsWith(u"<![CDATA["))
            return closedBy(m_cdataEnd, at + 9, 3);
        if (rest.startsWith(u"<!") && isAsciiLetter(charAt(at + 2)))
            return closedBy(m_declarationEnd, at + 2, 1);
        if (rest.startsWith(u"</")) {
            const qsizetype end = tagNameEnd(at + 2);
            if (end < 0)
                return -1;
            const qsizetype close = skipBlanks(end);
            return charAt(close) == QLatin1Char('>') ? close + 1 : -1;
        }
        return openTagEnd(at);
    }

    bool isLineBreakTag(qsizetype at) const
    {
        const QStringView rest = QStringView(m_text).sliced(at + 1);
        return rest.startsWith(u"br", Qt::CaseInsensitive) && (rest.size() == 2 || !isAsciiAlphanumeric(rest[2]));
    }

    // &name; &#123; &#x1F600;: read as the character it names.
    qsizetype entity(qsizetype at)
    {
        qsizetype end = at + 1;
        const qsizetype size = m_text.size();
        if (charAt(end) == QLatin1Char('#')) {
            ++end;
            const bool hex = charAt(end) == QLatin1Char('x') || charAt(end) == QLatin1Char('X');
            if (hex)
                ++end;
            const qsizetype digitsStart = end;
            const auto digitValue = [hex](QChar digit) -> int {
                const char16_t u = digit.unicode();
                if (u >= u'0' && u <= u'9')
                    return u - u'0';
                if (hex && u >= u'a' && u <= u'f')
                    return u - u'a' + 10;
                if (hex && u >= u'A' && u <= u'F')
                    return u - u'A' + 10;
                return -1;
            };
            char32_t code = 0;
            while (end < size && end - digitsStart < (hex ? 6 : 7) && digitValue(m_text[end]) >= 0) {
                code = code * (hex ? 16 : 10) + char32_t(digitValue(m_text[end]));
                ++end;
            }
            if (end == digitsStart || charAt(end) != QLatin1Char(';'))
                return -1;
            if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
                code = 0xFFFD;
            m_edits.standIn(at, end + 1, QString::fromUcs4(&code, 1));
            return end + 1;
        }
        while (end < size && end - at <= 32 && isAsciiAlphanumeric(m_text[end]))
            ++end;
        if (end == at + 1 || charAt(end) != QLatin1Char(';'))
            return -1;
        const QStringView name = QStringView(m_text).sliced(at + 1, end - at - 1);
        for (const NamedEntity &named : namedEntities) {
            if (name == QStringView(named.name)) {
                m_edits.standIn(at, end + 1, QString(QChar(named.character)));
                return end + 1;
            }
        }
        return -1;
    }

    // A web address (scheme or "www."), an e-mail address or a file path written out.
    qsizetype addressEnd(qsizetype at) const
    {
        const QStringView rest = QStringView(m_text).sliced(at);
        qsizetype tokenEnd = at;
        while (tokenEnd < m_text.size() && !m_text[tokenEnd].isSpace() && m_text[tokenEnd] != QLatin1Char('<'))
            ++tokenEnd;
        // A path is made of name characters and separators only.
        qsizetype pathEnd = at;
        while (pathEnd < tokenEnd
               && (isIdentifierCharacter(m_text[pathEnd]) || QStringView(u"/.~-+@%:").contains(m_text[pathEnd])))
            ++pathEnd;
        const auto startsWith = [&](QStringView prefix) { return rest.startsWith(prefix, Qt::CaseInsensitive); };
        const bool web = startsWith(u"http://") || startsWith(u"https://") || startsWith(u"ftp://")
            || startsWith(u"file://") || startsWith(u"mailto:")
            || (startsWith(u"www.") && isAsciiAlphanumeric(charAt(at + 4)));
        if (web)
            return trimmedAddressEnd(at, tokenEnd);
        if (const qsizetype end = emailEnd(at); end > at)
            return end;
        if (isPath(at, pathEnd))
            return trimmedAddressEnd(at, pathEnd);
        return at;
    }

    // Trailing punctuation ends the sentence, not the address; a closing bracket belongs to it only
    // when it closes one opened inside it.
    qsizetype trimmedAddressEnd(qsizetype at, qsizetype end) const
    {
        while (end > at) {
            const QChar last = m_text[end - 1];
            if (QStringView(u"?!.,:;*_~'\"`").contains(last)) {
                --end;
                continue;
            }
            const auto closingOf = [](QChar c) -> QChar {
                return c == QLatin1Char(')') ? QLatin1Char('(') : c == QLatin1Char(']') ? QLatin1Char('[') : QChar();
            };
            if (const QChar opener = closingOf(last); !opener.isNull()) {
                const QStringView inside = QStringView(m_text).sliced(at, end - at);
                if (inside.count(opener) < inside.count(last)) {
                    --end;
                    continue;
                }
            }
            break;
        }
        return end;
    }

    qsizetype emailEnd(qsizetype at) const
    {
        qsizetype end = at;
        while (end < m_text.size() && isLocalPartCharacter(m_text[end]))
            ++end;
        if (end == at || charAt(end) != QLatin1Char('@'))
            return at;
        ++end;
        int dots = 0;
        const qsizetype domainStart = end;
        while (end < m_text.size()
               && (isAsciiAlphanumeric(m_text[end]) || m_text[end] == QLatin1Char('-')
                   || (m_text[end] == QLatin1Char('.') && isAsciiAlphanumeric(charAt(end + 1))))) {
            if (m_text[end] == QLatin1Char('.'))
                ++dots;
            ++end;
        }
        return end > domainStart && dots > 0 && isAsciiLetter(m_text[end - 1]) ? end : at;
    }

    // "/usr/share", "./run", "~/notes", "src/lsp/Prose.cpp", "a/b/c": not "and/or" or "km/h".
    bool isPath(qsizetype at, qsizetype end) const
    {
        const QStringView token = QStringView(m_text).sliced(at, end - at);
        if (token.size() < 3)
            return false;
        const qsizetype slashes = token.count(QLatin1Char('/'));
        if (slashes == 0)
            return false;
        if ((token.startsWith(QLatin1Char('/')) && isIdentifierCharacter(token[1])) || token.startsWith(u"./")
            || token.startsWith(u"../") || token.startsWith(u"~/"))
            return true;
        if (slashes >= 2)
            return true;
        const qsizetype slash = token.indexOf(QLatin1Char('/'));
        const bool joined = slash > 0 && slash + 1 < token.size() && isIdentifierCharacter(token[slash - 1])
            && isIdentifierCharacter(token[slash + 1]);
        return joined && (token.contains(QLatin1Char('_')) || token.sliced(slash).contains(QLatin1Char('.')));
    }

    // A name from code in a comment's sentence: joined by "::" or "->", called "()", with an
    // underscore or a digit among letters, or with a capital inside ("parseHeader", "QString").
    qsizetype identifierEnd(qsizetype at) const
    {
        const QChar first = m_text[at];
        if (!first.isLetter() && first != QLatin1Char('_'))
            return at;
        qsizetype end = at;
        bool joined = false;
        bool underscoreOrDigit = false;
        bool innerCapital = false;
        bool hasLower = false;
        bool hasLetter = false;
        while (true) {
            const qsizetype wordStart = end;
            while (end < m_text.size() && isIdentifierCharacter(m_text[end])) {
                const QChar c = m_text[end];
                underscoreOrDigit = underscoreOrDigit || c == QLatin1Char('_') || c.isDigit();
                innerCapital = innerCapital || (end > wordStart && c.isUpper());
                hasLower = hasLower || c.isLower();
                hasLetter = hasLetter || c.isLetter();
                ++end;
            }
            const QStringView rest = QStringView(m_text).sliced(end);
            const qsizetype joint = rest.startsWith(u"::") || rest.startsWith(u"->") ? 2 : 0;
            if (joint == 0 || !(charAt(end + 2).isLetter() || charAt(end + 2) == QLatin1Char('_')))
                break;
            joined = true;
            end += joint;
        }
        const bool called = QStringView(m_text).sliced(end).startsWith(u"()");
        if (called)
            end += 2;
        const bool isName = joined || called || (underscoreOrDigit && hasLetter) || (innerCapital && hasLower);
        return isName ? end : at;
    }

    qsizetype blankEnd(qsizetype at) const
    {
        while (at < m_text.size() && (m_text[at] == QLatin1Char(' ') || m_text[at] == QLatin1Char('\t')))
            ++at;
        return at;
    }

    qsizetype tokenEnd(qsizetype at) const
    {
        while (at < m_text.size() && !m_text[at].isSpace())
            ++at;
        return at;
    }

    // The end of the bracketed group that starts at `at` with `open`, on its line; `at` when none.
    qsizetype groupEnd(qsizetype at, QChar open, QChar close) const
    {
        if (charAt(at) != open)
            return at;
        for (qsizetype end = at + 1; end < m_text.size() && end - at < 200 && !m_source.isJoint(end); ++end) {
            if (m_text[end] == close)
                return end + 1;
        }
        return at;
    }

    // "@param count", "@throws {Error} when", "\param[in] count", ":param count:", "{@link Parser}".
    qsizetype docTagEnd(qsizetype at) const
    {
        const QChar c = m_text[at];
        if (c == QLatin1Char('{') && charAt(at + 1) == QLatin1Char('@'))
            return groupEnd(at, QLatin1Char('{'), QLatin1Char('}'));
        if (at != 0)
            return at;
        if (c == QLatin1Char(':')) {
            static const QRegularExpression field(QStringLiteral(R"(^:[A-Za-z]+( [^\s:]+)*:(?=\s|$))"));
            const QRegularExpressionMatch match = field.match(m_text);
            return match.hasMatch() ? match.capturedEnd() : at;
        }
        if ((c != QLatin1Char('@') && c != QLatin1Char('\\')) || !isAsciiLetter(charAt(at + 1)))
            return at;
        qsizetype end = at + 1;
        while (end < m_text.size() && isAsciiAlphanumeric(m_text[end]))
            ++end;
        static const QSet<QString> namingTags{
            QStringLiteral("param"),    QStringLiteral("tparam"),   QStringLiteral("arg"),
            QStringLiteral("argument"), QStringLiteral("property"), QStringLiteral("prop"),
            QStringLiteral("throws"),   QStringLiteral("throw"),    QStringLiteral("exception"),
            QStringLiteral("retval"),   QStringLiteral("template"), QStringLiteral("typedef")};
        const QString tag = m_text.mid(at + 1, end - at - 1);
        end = groupEnd(end, QLatin1Char('['), QLatin1Char(']')); // \param[in]
        const qsizetype typeStart = blankEnd(end);
        if (const qsizetype typeEnd = groupEnd(typeStart, QLatin1Char('{'), QLatin1Char('}')); typeEnd > typeStart)
            end = typeEnd; // @returns {string}
        if (namingTags.contains(tag)) {
            const qsizetype nameStart = blankEnd(end);
            if (nameStart < m_text.size() && !m_source.isJoint(nameStart))
                end = tokenEnd(nameStart);
        }
        return end;
    }

    qsizetype closeBracket(qsizetype at)
    {
        if (m_openers.isEmpty())
            return at + 1;
        const Opener opener = m_openers.takeLast();
        const qsizetype textStart = opener.at + (opener.isImage ? 2 : 1);
        const QStringView label = QStringView(m_text).sliced(textStart, at - textStart);
        if (const qsizetype end = inlineLinkTail(at + 1); end > 0) {
            m_edits.drop(opener.at, textStart);
            m_edits.drop(at, end);
            return end;
        }
        if (charAt(at + 1) == QLatin1Char('[')) {
            const QStringView window
                = QStringView(m_text).sliced(at + 2, std::min(longestLinkPart, m_text.size() - at - 2));
            const qsizetype close = window.indexOf(QLatin1Char(']'));
            const qsizetype nested = window.indexOf(QLatin1Char('['));
            if (close >= 0 && (nested < 0 || nested > close)) {
                const qsizetype end = at + 2 + close + 1;
                m_edits.drop(opener.at, textStart);
                m_edits.drop(at, end);
                return end;
            }
        }
        if (!opener.isImage && label.startsWith(QLatin1Char('^'))) {
            m_edits.drop(opener.at, at + 1); // a footnote mark
            return at + 1;
        }
        const bool taskBox = opener.at == 0 && (label == u" " || label == u"x" || label == u"X");
        if (taskBox) {
            m_edits.drop(opener.at, at + 1);
            return at + 1;
        }
        if (label.size() < longestLinkPart && m_linkLabels.contains(normalizedLabel(label))) {
            m_edits.drop(opener.at, textStart);
            m_edits.drop(at, at + 1);
        }
        return at + 1;
    }

    // "(destination "title")" after a link's text: where it ends, or -1.
    qsizetype inlineLinkTail(qsizetype at) const
    {
        if (charAt(at) != QLatin1Char('('))
            return -1;
        const qsizetype limit = std::min(m_text.size(), at + longestLinkPart);
        qsizetype end = skipBlanks(at + 1);
        if (charAt(end) == QLatin1Char('<')) {
            while (end < limit && m_text[end] != QLatin1Char('>') && !m_source.isJoint(end))
                ++end;
            if (charAt(end) != QLatin1Char('>'))
                return -1;
            ++end;
        } else {
            int depth = 0;
            while (end < limit && !m_text[end].isSpace()) {
                const QChar c = m_text[end];
                if (c == QLatin1Char('\\') && end + 1 < limit) {
                    end += 2;
                    continue;
                }
                if (c == QLatin1Char('('))
                    ++depth;
                else if (c == QLatin1Char(')') && depth-- == 0)
                    break;
                ++end;
            }
        }
        const qsizetype beforeTitle = end;
        end = skipBlanks(end);
        const QChar quote = charAt(end);
        if (end > beforeTitle
            && (quote == QLatin1Char('"') || quote == QLatin1Char('\'') || quote == QLatin1Char('('))) {
            const QChar close = quote == QLatin1Char('(') ? QLatin1Char(')') : quote;
            ++end;
            while (end < limit && m_text[end] != close) {
                end += m_text[end] == QLatin1Char('\\') ? 2 : 1;
            }
            if (end >= limit)
                return -1;
            end = skipBlanks(end + 1);
        }
        return end < limit && m_text[end] == QLatin1Char(')') ? end + 1 : -1;
    }

    // A run of '*' or '_' (or "~~") that opens or closes emphasis is markup; one inside a word
    // ("2*3", "snake_case") or between blanks ("a * b") is text.
    qsizetype emphasis(qsizetype at, QChar c)
    {
        const qsizetype length = runLength(at, c);
        const qsizetype end = at + length;
        if (c == QLatin1Char('~') && length != 2)
            return end;
        const QChar before = charBefore(at);
        const QChar after = charAt(end);
        const bool leftFlanking
            = !after.isSpace() && (!isPunctuation(after) || before.isSpace() || isPunctuation(before));
        const bool rightFlanking
            = !before.isSpace() && (!isPunctuation(before) || after.isSpace() || isPunctuation(after));
        if (leftFlanking != rightFlanking)
            m_edits.drop(at, end);
        return end;
    }

    const ProseSource &m_source;
    const QString &m_text;
    unsigned m_features;
    const QSet<QString> &m_linkLabels;
    SourceEdits m_edits;
    QList<Opener> m_openers;
    QHash<qsizetype, Runs> m_backtickRuns;
    NextOccurrence m_commentEnd;
    NextOccurrence m_instructionEnd;
    NextOccurrence m_cdataEnd;
    NextOccurrence m_declarationEnd;
};

} // namespace

void read(const ProseSource &source, unsigned features, const QSet<QString> &linkLabels, ParagraphBuilder &builder)
{
    Scanner scanner(source, features, linkLabels);
    scanner.run(builder);
}

void flush(ProseSource &source, unsigned features, const QSet<QString> &linkLabels, QList<Paragraph> &found,
           bool fragment)
{
    if (source.isEmpty())
        return;
    ParagraphBuilder builder(source);
    read(source, features, linkLabels, builder);
    Paragraph paragraph = builder.finish();
    source.clear();
    if (paragraph.text.isEmpty())
        return;
    paragraph.fragment = fragment;
    found.append(std::move(paragraph));
}

QString normalizedLabel(QStringView label)
{
    return label.toString().simplified().toCaseFolded();
}

} // namespace ProseExtraction::InlineProse
