#include "lsp/MarkdownProse.h"

#include "lsp/InlineProse.h"
#include "lsp/ParagraphBuilder.h"

#include <QRegularExpression>
#include <QSet>

#include <array>
#include <climits>

namespace ProseExtraction::MarkdownProse {

namespace {

constexpr unsigned inlineFeatures = InlineProse::CodeSpans | InlineProse::Addresses | InlineProse::Markup;

qsizetype advanceColumn(qsizetype column, QChar c)
{
    return c == QLatin1Char('\t') ? column + 4 - column % 4 : column + 1;
}

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r');
}

// A line with its block quote markers taken off, and where its content starts.
struct Frame {
    int depth = 0; // block quotes
    qsizetype quoteColumn = 0; // the column after the last quote marker (and its blank)
    qsizetype contentStart = 0; // the first non-blank character
    qsizetype indent = 0; // its column
    bool blank = true;
};

Frame frameOf(QStringView document, Span line, int maxDepth = INT_MAX)
{
    Frame frame;
    qsizetype at = line.start;
    qsizetype column = 0;
    while (frame.depth < maxDepth) {
        qsizetype probe = at;
        qsizetype probeColumn = column;
        while (probe < line.end && document[probe] == QLatin1Char(' ') && probeColumn - column < 3) {
            ++probe;
            ++probeColumn;
        }
        if (probe >= line.end || document[probe] != QLatin1Char('>'))
            break;
        ++frame.depth;
        at = probe + 1;
        column = probeColumn + 1;
        if (at < line.end && (document[at] == QLatin1Char(' ') || document[at] == QLatin1Char('\t'))) {
            column = advanceColumn(column, document[at]);
            ++at;
        }
    }
    frame.quoteColumn = column;
    while (at < line.end && isBlank(document[at])) {
        column = advanceColumn(column, document[at]);
        ++at;
    }
    frame.contentStart = at;
    frame.indent = column;
    frame.blank = at >= line.end;
    return frame;
}

qsizetype runOf(QStringView text, qsizetype at, QChar c)
{
    qsizetype end = at;
    while (end < text.size() && text[end] == c)
        ++end;
    return end - at;
}

bool onlyBlanks(QStringView text)
{
    for (const QChar c : text) {
        if (!isBlank(c))
            return false;
    }
    return true;
}

// "***", "- - -", "___".
bool isThematicBreak(QStringView content)
{
    if (content.isEmpty() || !QStringView(u"*-_").contains(content.front()))
        return false;
    const QChar mark = content.front();
    int count = 0;
    for (const QChar c : content) {
        if (c == mark)
            ++count;
        else if (!isBlank(c))
            return false;
    }
    return count >= 3;
}

// "===" or "---" under a paragraph.
bool isSetextUnderline(QStringView content)
{
    if (content.isEmpty() || (content.front() != QLatin1Char('=') && content.front() != QLatin1Char('-')))
        return false;
    const qsizetype run = runOf(content, 0, content.front());
    return onlyBlanks(content.sliced(run));
}

// The number of '#' of an ATX heading, or 0.
qsizetype atxLevel(QStringView content)
{
    const qsizetype run = runOf(content, 0, QLatin1Char('#'));
    if (run == 0 || run > 6)
        return 0;
    return run == content.size() || isBlank(content[run]) ? run : 0;
}

struct FenceStart {
    QChar mark;
    qsizetype length = 0;
};

FenceStart fenceStart(QStringView content)
{
    if (content.isEmpty() || (content.front() != QLatin1Char('`') && content.front() != QLatin1Char('~')))
        return {};
    const QChar mark = content.front();
    const qsizetype run = runOf(content, 0, mark);
    if (run < 3 || (mark == QLatin1Char('`') && content.sliced(run).contains(QLatin1Char('`'))))
        return {};
    return {mark, run};
}

struct ListMarker {
    qsizetype length = 0; // the marker's characters
    bool ordered = false;
    bool startsAtOne = true;
};

ListMarker listMarker(QStringView content)
{
    ListMarker marker;
    if (!content.isEmpty() && QStringView(u"-+*").contains(content.front())) {
        marker.length = 1;
    } else {
        const qsizetype digits = [&] {
            qsizetype at = 0;
            while (at < content.size() && at < 9 && content[at].unicode() >= u'0' && content[at].unicode() <= u'9')
                ++at;
            return at;
        }();
        if (digits == 0 || digits >= content.size()
            || (content[digits] != QLatin1Char('.') && content[digits] != QLatin1Char(')')))
            return {};
        marker.length = digits + 1;
        marker.ordered = true;
        marker.startsAtOne = content.first(digits).toInt() == 1;
    }
    if (marker.length < content.size() && !isBlank(content[marker.length]))
        return {};
    return marker;
}

// The kinds of HTML block and how each ends.
enum class HtmlBlock { None, Raw, Comment, Instruction, Declaration, Cdata, Tag, AnyTag };

bool startsWithTagName(QStringView afterBracket, QStringView name)
{
    if (!afterBracket.startsWith(name, Qt::CaseInsensitive))
        return false;
    if (afterBracket.size() == name.size())
        return true;
    const QChar next = afterBracket[name.size()];
    return isBlank(next) || next == QLatin1Char('>') || afterBracket.sliced(name.size()).startsWith(u"/>");
}

HtmlBlock htmlBlockStart(QStringView content)
{
    static constexpr std::array<const char16_t *, 4> rawTags{u"script", u"pre", u"style", u"textarea"};
    static constexpr std::array<const char16_t *, 62> blockTags{
        u"address",  u"article",  u"aside",    u"base",       u"basefont", u"blockquote", u"body",   u"caption",
        u"center",   u"col",      u"colgroup", u"dd",         u"details",  u"dialog",     u"dir",    u"div",
        u"dl",       u"dt",       u"fieldset", u"figcaption", u"figure",   u"footer",     u"form",   u"frame",
        u"frameset", u"h1",       u"h2",       u"h3",         u"h4",       u"h5",         u"h6",     u"head",
        u"header",   u"hr",       u"html",     u"iframe",     u"legend",   u"li",         u"link",   u"main",
        u"menu",     u"menuitem", u"nav",      u"noframes",   u"ol",       u"optgroup",   u"option", u"p",
        u"param",    u"search",   u"section",  u"summary",    u"table",    u"tbody",      u"td",     u"tfoot",
        u"th",       u"thead",    u"title",    u"tr",         u"track",    u"ul"};
    if (!content.startsWith(QLatin1Char('<')))
        return HtmlBlock::None;
    const QStringView rest = content.sliced(1);
    for (const char16_t *tag : rawTags) {
        if (startsWithTagName(rest, tag))
            return HtmlBlock::Raw;
    }
    if (rest.startsWith(u"!--"))
        return HtmlBlock::Comment;
    if (rest.startsWith(QLatin1Char('?')))
        return HtmlBlock::Instruction;
    if (rest.startsWith(u"![CDATA["))
        return HtmlBlock::Cdata;
    if (rest.startsWith(QLatin1Char('!')) && rest.size() > 1 && rest[1].isLetter() && rest[1].unicode() < 0x80)
        return HtmlBlock::Declaration;
    const QStringView name = rest.startsWith(QLatin1Char('/')) ? rest.sliced(1) : rest;
    for (const char16_t *tag : blockTags) {
        if (startsWithTagName(name, tag))
            return HtmlBlock::Tag;
    }
    // Any other complete tag alone on its line.
    static const QRegularExpression anyTag(QStringLiteral(
        R"(^(<[A-Za-z][A-Za-z0-9-]*(\s+[A-Za-z_:][A-Za-z0-9_.:-]*(\s*=\s*([^\s"'=<>`]+|'[^']*'|"[^"]*"))?)*\s*/?>|</[A-Za-z][A-Za-z0-9-]*\s*>)\s*$)"));
    return anyTag.match(content).hasMatch() ? HtmlBlock::AnyTag : HtmlBlock::None;
}

bool endsHtmlBlock(HtmlBlock kind, QStringView line)
{
    switch (kind) {
    case HtmlBlock::Raw:
        return line.contains(u"</script>", Qt::CaseInsensitive) || line.contains(u"</pre>", Qt::CaseInsensitive)
            || line.contains(u"</style>", Qt::CaseInsensitive) || line.contains(u"</textarea>", Qt::CaseInsensitive);
    case HtmlBlock::Comment:
        return line.contains(u"-->");
    case HtmlBlock::Instruction:
        return line.contains(u"?>");
    case HtmlBlock::Declaration:
        return line.contains(QLatin1Char('>'));
    case HtmlBlock::Cdata:
        return line.contains(u"]]>");
    case HtmlBlock::None:
    case HtmlBlock::Tag:
    case HtmlBlock::AnyTag:
        return false;
    }
    return false;
}

// "|---|:--:|", "--- | ---": the row under a table's header.
bool isTableDelimiterRow(QStringView content)
{
    static const QRegularExpression row(QStringLiteral(R"(^\|?\s*:?-+:?\s*(\|\s*:?-+:?\s*)*\|?\s*$)"));
    return content.contains(QLatin1Char('|')) || content.contains(QLatin1Char('-')) ? row.match(content).hasMatch()
                                                                                    : false;
}

// "[label]: destination" or "[^note]: text"; `labelEnd` is the index of the ']'.
bool startsDefinition(QStringView content, qsizetype &labelEnd)
{
    if (!content.startsWith(QLatin1Char('[')))
        return false;
    for (qsizetype at = 1; at < content.size() && at < 1000; ++at) {
        const QChar c = content[at];
        if (c == QLatin1Char('\\')) {
            ++at;
            continue;
        }
        if (c == QLatin1Char('['))
            return false;
        if (c == QLatin1Char(']')) {
            labelEnd = at;
            return at > 1 && at + 1 < content.size() && content[at + 1] == QLatin1Char(':');
        }
    }
    return false;
}

// A link title alone on the line after a definition.
bool isTitleLine(QStringView content)
{
    const QStringView trimmed = content.trimmed();
    if (trimmed.size() < 2)
        return false;
    const QChar open = trimmed.front();
    const QChar close = trimmed.back();
    return (open == QLatin1Char('"') && close == QLatin1Char('"'))
        || (open == QLatin1Char('\'') && close == QLatin1Char('\''))
        || (open == QLatin1Char('(') && close == QLatin1Char(')'));
}

class Reader {
public:
    explicit Reader(QStringView document)
        : m_document(document)
    {
    }

    QList<Paragraph> read()
    {
        LineReader lines(m_document);
        skipFrontMatter(lines);
        while (!lines.atEnd()) {
            const Span line = lines.next();
            readLine(line, lines);
        }
        closeParagraph();
        QList<Paragraph> found;
        ProseSource source;
        for (const Block &block : std::as_const(m_blocks)) {
            for (const Span &line : block.lines)
                source.appendLine(m_document, line);
            InlineProse::flush(source, inlineFeatures, m_linkLabels, found, block.fragment);
        }
        return found;
    }

private:
    struct Block {
        QList<Span> lines;
        bool fragment = false;
    };
    enum class Open { Nothing, Paragraph, Fence, IndentedCode, Html, Table };

    QStringView textOf(Span span) const { return m_document.sliced(span.start, span.end - span.start); }

    // YAML ("---") or TOML ("+++") front matter at the very start, up to its closing line.
    void skipFrontMatter(LineReader &lines)
    {
        LineReader probe(m_document);
        const QStringView first = textOf(probe.next()).trimmed();
        if (first != u"---" && first != u"+++")
            return;
        while (!probe.atEnd()) {
            const QStringView line = textOf(probe.next()).trimmed();
            if (line == first || (first == u"---" && line == u"...")) {
                lines = probe;
                return;
            }
        }
    }

    void closeParagraph()
    {
        m_open = m_open == Open::Paragraph || m_open == Open::Table ? Open::Nothing : m_open;
        m_paragraph = -1;
    }

    void startBlock(Span content, bool fragment = false) { m_blocks.append({{content}, fragment}); }

    void readLine(Span line, LineReader &lines)
    {
        if (continuesLeafBlock(line))
            return;
        const Frame frame = frameOf(m_document, line);
        if (frame.blank) {
            closeParagraph();
            m_titleMayFollow = false;
            return;
        }
        const QStringView content = m_document.sliced(frame.contentStart, line.end - frame.contentStart);
        if (m_open == Open::Paragraph && frame.depth == m_paragraphDepth && frame.indent - m_paragraphBase < 4
            && isSetextUnderline(content)) {
            closeParagraph(); // the paragraph was a heading
            return;
        }
        const bool interrupts = frame.depth > m_paragraphDepth || startsInterruptingBlock(content, frame);
        if (m_open == Open::Paragraph && !interrupts) {
            m_blocks[m_paragraph].lines.append({frame.contentStart, line.end});
            return;
        }
        if (m_open == Open::Table && !interrupts && frame.depth == m_paragraphDepth) {
            addTableRow({frame.contentStart, line.end});
            return;
        }
        closeParagraph();
        if (m_titleMayFollow && isTitleLine(content)) {
            m_titleMayFollow = false;
            return;
        }
        m_titleMayFollow = false;
        if (frame.depth != m_listDepth) {
            m_listColumns.clear();
            m_listDepth = frame.depth;
        }
        while (!m_listColumns.isEmpty() && frame.indent < m_listColumns.back())
            m_listColumns.removeLast();
        startBlocks(line, frame, frame.contentStart, frame.indent, lines);
    }

    // Fenced and indented code and HTML blocks take their lines whole until they end.
    bool continuesLeafBlock(Span line)
    {
        if (m_open != Open::Fence && m_open != Open::IndentedCode && m_open != Open::Html)
            return false;
        const Frame frame = frameOf(m_document, line, m_leafDepth);
        if (frame.depth < m_leafDepth || (!frame.blank && frame.indent < m_leafBase)) {
            m_open = Open::Nothing; // its container ended
            return false;
        }
        const QStringView content = m_document.sliced(frame.contentStart, line.end - frame.contentStart);
        switch (m_open) {
        case Open::Fence:
            if (!frame.blank && frame.indent - m_leafBase < 4 && content.startsWith(m_fenceMark)
                && runOf(content, 0, m_fenceMark) >= m_fenceLength
                && onlyBlanks(content.sliced(runOf(content, 0, m_fenceMark))))
                m_open = Open::Nothing;
            return true;
        case Open::IndentedCode:
            if (frame.blank || frame.indent - m_leafBase >= 4)
                return true;
            m_open = Open::Nothing;
            return false;
        case Open::Html:
            if (m_htmlBlock == HtmlBlock::Tag || m_htmlBlock == HtmlBlock::AnyTag) {
                if (frame.blank)
                    m_open = Open::Nothing;
            } else if (endsHtmlBlock(m_htmlBlock, content)) {
                m_open = Open::Nothing;
            }
            return true;
        case Open::Nothing:
        case Open::Paragraph:
        case Open::Table:
            break;
        }
        return false;
    }

    qsizetype listBase() const { return m_listColumns.isEmpty() ? 0 : m_listColumns.back(); }

    // What may end a paragraph: headings, fences, breaks, HTML blocks but a bare tag, list items
    // but, inside the paragraph's own item, an empty one or one numbered from other than 1.
    bool startsInterruptingBlock(QStringView content, const Frame &frame) const
    {
        if (frame.indent - std::max(listBase(), frame.quoteColumn) >= 4)
            return false;
        if (isThematicBreak(content) || atxLevel(content) > 0 || fenceStart(content).length > 0)
            return true;
        const HtmlBlock html = htmlBlockStart(content);
        if (html != HtmlBlock::None && html != HtmlBlock::AnyTag)
            return true;
        const ListMarker marker = listMarker(content);
        if (marker.length == 0)
            return false;
        // A line that leaves the list item the paragraph is in starts the next item whatever it holds.
        if (frame.indent < listBase())
            return true;
        return !onlyBlanks(content.sliced(marker.length)) && (!marker.ordered || marker.startsAtOne);
    }

    void startBlocks(Span line, const Frame &frame, qsizetype at, qsizetype column, LineReader &lines)
    {
        const qsizetype base = std::max(listBase(), frame.quoteColumn);
        const QStringView content = m_document.sliced(at, line.end - at);
        if (column - base >= 4) {
            openLeaf(Open::IndentedCode, frame.depth, base + 4);
            return;
        }
        if (isThematicBreak(content))
            return;
        if (const qsizetype level = atxLevel(content); level > 0) {
            startBlock(headingContent(at + level, line.end));
            return;
        }
        if (const FenceStart fence = fenceStart(content); fence.length > 0) {
            m_fenceMark = fence.mark;
            m_fenceLength = fence.length;
            openLeaf(Open::Fence, frame.depth, base);
            return;
        }
        if (const HtmlBlock html = htmlBlockStart(content); html != HtmlBlock::None) {
            m_htmlBlock = html;
            if (html == HtmlBlock::Tag || html == HtmlBlock::AnyTag || !endsHtmlBlock(html, content))
                openLeaf(Open::Html, frame.depth, base);
            return;
        }
        if (const ListMarker marker = listMarker(content); marker.length > 0) {
            qsizetype contentAt = at + marker.length;
            qsizetype contentColumn = column + marker.length;
            qsizetype blanksColumn = contentColumn;
            qsizetype blanksAt = contentAt;
            while (blanksAt < line.end && isBlank(m_document[blanksAt])) {
                blanksColumn = advanceColumn(blanksColumn, m_document[blanksAt]);
                ++blanksAt;
            }
            const bool emptyItem = blanksAt >= line.end;
            // One to four blanks after the marker set the item's indent; more start indented code.
            const qsizetype itemColumn
                = emptyItem || blanksColumn - contentColumn > 4 ? contentColumn + 1 : blanksColumn;
            m_listColumns.append(itemColumn);
            if (emptyItem)
                return;
            if (blanksColumn - contentColumn > 4) {
                openLeaf(Open::IndentedCode, frame.depth, itemColumn + 4);
                return;
            }
            startBlocks(line, frame, blanksAt, blanksColumn, lines);
            return;
        }
        qsizetype labelEnd = 0;
        if (startsDefinition(content, labelEnd)) {
            const QStringView label = content.sliced(1, labelEnd - 1);
            if (label.startsWith(QLatin1Char('^'))) {
                openParagraph({at + labelEnd + 2, line.end}, frame, base); // a footnote's text is prose
                return;
            }
            m_linkLabels.insert(InlineProse::normalizedLabel(label));
            const QStringView destination = content.sliced(labelEnd + 2).trimmed();
            if (destination.isEmpty() && !lines.atEnd()) {
                LineReader peek = lines;
                if (!frameOf(m_document, peek.next()).blank)
                    lines.next(); // the destination on the next line
            }
            m_titleMayFollow = true;
            return;
        }
        if (content.contains(QLatin1Char('|')) && !lines.atEnd()) {
            LineReader peek = lines;
            const Span next = peek.next();
            const Frame nextFrame = frameOf(m_document, next);
            if (nextFrame.depth == frame.depth
                && isTableDelimiterRow(m_document.sliced(nextFrame.contentStart, next.end - nextFrame.contentStart))) {
                lines = peek;
                m_open = Open::Table;
                m_paragraphDepth = frame.depth;
                addTableRow({at, line.end});
                return;
            }
        }
        openParagraph({at, line.end}, frame, base);
    }

    void openParagraph(Span content, const Frame &frame, qsizetype base)
    {
        startBlock(content);
        m_open = Open::Paragraph;
        m_paragraph = m_blocks.size() - 1;
        m_paragraphDepth = frame.depth;
        m_paragraphBase = base;
    }

    void openLeaf(Open kind, int depth, qsizetype base)
    {
        m_open = kind;
        m_leafDepth = depth;
        m_leafBase = base;
    }

    // A heading's text without its closing run of '#'.
    Span headingContent(qsizetype start, qsizetype end) const
    {
        while (end > start && isBlank(m_document[end - 1]))
            --end;
        qsizetype hashes = end;
        while (hashes > start && m_document[hashes - 1] == QLatin1Char('#'))
            --hashes;
        if (hashes == start || (hashes < end && isBlank(m_document[hashes - 1])))
            end = hashes;
        return {start, end};
    }

    // Each cell of a row its own paragraph, the pipes between them left out.
    void addTableRow(Span row)
    {
        qsizetype cellStart = row.start;
        for (qsizetype at = row.start; at <= row.end; ++at) {
            if (at < row.end && m_document[at] == QLatin1Char('\\')) {
                ++at;
                continue;
            }
            if (at == row.end || m_document[at] == QLatin1Char('|')) {
                if (at > cellStart)
                    startBlock({cellStart, at}, true);
                cellStart = at + 1;
            }
        }
    }

    QStringView m_document;
    QList<Block> m_blocks;
    QSet<QString> m_linkLabels;
    Open m_open = Open::Nothing;
    qsizetype m_paragraph = -1;
    int m_paragraphDepth = 0;
    qsizetype m_paragraphBase = 0;
    int m_leafDepth = 0;
    qsizetype m_leafBase = 0;
    QChar m_fenceMark;
    qsizetype m_fenceLength = 0;
    HtmlBlock m_htmlBlock = HtmlBlock::None;
    QList<qsizetype> m_listColumns;
    int m_listDepth = 0;
    bool m_titleMayFollow = false;
};

} // namespace

QList<Paragraph> paragraphs(QStringView document)
{
    return Reader(document).read();
}

} // namespace ProseExtraction::MarkdownProse
