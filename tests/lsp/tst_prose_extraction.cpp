#include "lsp/ProseExtraction.h"

#include "FakeLanguageIdentifier.h"

#include "offline/OfflineSpellChecker.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using ProseExtraction::DocumentKind;
using ProseExtraction::Paragraph;

namespace {

struct Fixture {
    DocumentKind kind;
    const char *name;
    QString document;
    QStringList texts; // what the offline check reads, paragraph by paragraph
};

QString joined(std::initializer_list<const char *> lines)
{
    QStringList list;
    for (const char *line : lines)
        list << QString::fromUtf8(line);
    return list.join(QLatin1Char('\n'));
}

// Each kind's cases; every one of them also goes through the mapping check.
const QList<Fixture> &fixtures()
{
    static const QList<Fixture> all{
        // Markdown: blocks.
        {DocumentKind::Markdown,
         "paragraphs, wrapped lines read as spaces",
         joined({"First line", "wraps here.", "", "Second one."}),
         {"First line wraps here.", "Second one."}},
        {DocumentKind::Markdown,
         "ATX and setext headings are paragraphs of their own",
         joined({"# Getting started ##", "Text below.", "", "Setext title", "on two lines", "---", "Body"}),
         {"Getting started", "Text below.", "Setext title on two lines", "Body"}},
        {DocumentKind::Markdown,
         "fenced code with info string, tilde fence, and an unclosed fence",
         joined({"Before.", "```cpp title=\"x\"", "int teh = 0; // recieve", "```", "Between.", "~~~", "code", "~~~~",
                 "After.", "````", "never closed", "```"}),
         {"Before.", "Between.", "After."}},
        {DocumentKind::Markdown,
         "indented code, but not as a paragraph's continuation",
         joined({"Text.", "", "    code line", "    more", "", "Para", "    continued."}),
         {"Text.", "Para continued."}},
        {DocumentKind::Markdown,
         "lists and block quotes: markers dropped, items separate",
         joined({"- first item", "  wrapped", "* second", "1. third", "2) fourth", "> quoted", "> text",
                 "> - quoted item", "- [ ] task box", "- [x] done"}),
         {"first item wrapped", "second", "third", "fourth", "quoted text", "quoted item", "task box", "done"}},
        {DocumentKind::Markdown,
         "code inside a list item",
         joined({"- item", "", "      code in item", "- next"}),
         {"item", "next"}},
        {DocumentKind::Markdown,
         "front matter, thematic breaks, HTML blocks and comments",
         joined({"---", "title: Teh Post", "---", "Text.", "", "***", "<div class=\"note\">", "recieve", "</div>", "",
                 "<!-- a", "comment -->", "Shown.", "<script>", "var x;", "</script>"}),
         {"Text.", "Shown."}},
        {DocumentKind::Markdown, "TOML front matter", joined({"+++", "title = \"x\"", "+++", "Body."}), {"Body."}},
        {DocumentKind::Markdown,
         "a thematic break is no front matter later on",
         joined({"Top.", "", "---", "Below."}),
         {"Top.", "Below."}},
        {DocumentKind::Markdown,
         "tables: cells are prose, pipes and the delimiter row are not",
         joined({"| Name | What it does |", "|:-----|-------:|", "| `run` | Starts it |", "| stop | Ends \\| stops |",
                 "", "After."}),
         {"Name", "What it does", "Starts it", "stop", "Ends | stops", "After."}},
        {DocumentKind::Markdown,
         "reference definitions, footnotes",
         joined({"See [the guide][g] and [Docs].", "", "[g]: https://example.com/g \"Title\"", "[docs]: <./docs.md>",
                 "[^1]: A footnote.", "", "Noted[^1]."}),
         {"See the guide and Docs.", "A footnote.", "Noted."}},
        // Markdown: inside paragraphs.
        {DocumentKind::Markdown,
         "inline code of any length reads as one stand-in",
         joined({"Run `make install` and ``a ` b`` now."}),
         {"Run 0 and 0 now."}},
        {DocumentKind::Markdown,
         "links keep their text, images their alt text",
         joined({"A [link](https://x.org/a_b \"title\") and ![an image](img.png).",
                 "[![Build status](https://ci/badge.svg)](https://ci)"}),
         {"A link and an image. Build status"}},
        {DocumentKind::Markdown,
         "autolinks, bare addresses and e-mail",
         joined({"Mail <me@example.com> or see <https://example.com>, www.example.org/x_y and "
                 "https://a.b/c?d=e (also http://x.y/z).",
                 "Ask user.name@example.co.uk."}),
         {"Mail 0 or see 0, 0 and 0 (also 0). Ask 0."}},
        {DocumentKind::Markdown,
         "inline HTML tags and comments dropped without a double space",
         joined({"Press <kbd>Ctrl</kbd> and <!-- note --> go.", "Line<br>break."}),
         {"Press Ctrl and go. Line break."}},
        {DocumentKind::Markdown,
         "emphasis, escapes, entities, hard breaks",
         joined({"**Bold** and _it_ and ~~gone~~, \\*literal\\* 2*3 snake_case a * b.", "Caf&eacute; &amp; tea&#33;  ",
                 "next\\", "line"}),
         {"Bold and it and gone, *literal* 2*3 snake_case a * b. Café & tea! next line"}},
        {DocumentKind::Markdown,
         "prose angle brackets and brackets stay text",
         joined({"If a < b then [sic] it is (so)."}),
         {"If a < b then [sic] it is (so)."}},
        {DocumentKind::Markdown,
         "a bare tag line continues a paragraph, a block tag ends it",
         joined({"Text with", "<span>a tag</span>", "goes on.", "<div>", "hidden", "</div>"}),
         {"Text with a tag goes on."}},
        {DocumentKind::Markdown,
         "code inside link text, a fence in a list item closed by its end",
         joined({"See [`run` docs](x).", "", "- item", "  ```", "  code", "- next item"}),
         {"See 0 docs.", "item", "next item"}},
        {DocumentKind::Markdown,
         "a paragraph of code and markup only holds no prose",
         joined({"`only code`", "", "<img src=x>", "", "Real."}),
         {"Real."}},
        // Commit messages.
        {DocumentKind::GitCommit,
         "subject, body, comments and the scissors line",
         joined({"Fix the parser for `x` values", "Body text explains", "why it changed.", "",
                 "# Please enter the commit message", "#\tmodified: a.c", "- first change", "- second change", "",
                 "    indented output", "Signed-off-by: A Person <a@b.c>",
                 "# ------------------------ >8 ------------------------", "diff --git a/x b/x", "+teh recieve"}),
         {"Fix the parser for 0 values", "Body text explains why it changed.", "first change", "second change"}},
        {DocumentKind::GitCommit,
         "the subject ends at its line",
         joined({"Subject line", "body right after"}),
         {"Subject line", "body right after"}},
        // Plain text.
        {DocumentKind::PlainText,
         "paragraphs between blank lines, addresses as stand-ins",
         joined({"One line", "and the next.", "   ", "See https://example.com/a or /usr/share/doc now."}),
         {"One line and the next.", "See 0 or 0 now."}},
        {DocumentKind::PlainText,
         "markup characters in plain text are text",
         joined({"*Not* `code` here."}),
         {"*Not* `code` here."}},
        // C-style comments.
        {DocumentKind::CStyleComments,
         "line comments join, trailing ones stand alone",
         joined(
             {"// Reads the header", "// and the body.", "int x = 1; // a trailing note", "//", "// New paragraph."}),
         {"Reads the header and the body.", "a trailing note", "New paragraph."}},
        {DocumentKind::CStyleComments,
         "doc comments lose their stars and slashes",
         joined({"/**", " * Parses the text.", " *", " * @param text the input", " * @return the result", " */",
                 "/// Rust doc line", "//! Module doc", "/*! Qt doc */", "/* one-liner */"}),
         {"Parses the text.", "0 the input", "0 the result", "Rust doc line Module doc", "Qt doc", "one-liner"}},
        {DocumentKind::CStyleComments,
         "strings never hold comments",
         joined({"auto url = \"http://example.com // not\"; // real one", "char c = '\"'; // after char",
                 "auto s = R\"x(/* raw )\" still */ )x\"; // after raw",
                 "let r = r#\"// rust raw \"# ; // after rust raw",
                 "const t = `tmpl ${a /* code */ + `inner // x`} // y`; // after template",
                 "const q = 'it // is'; // after single"}),
         {"real one", "after char", "after raw", "after rust raw", "code", "after template", "after single"}},
        {DocumentKind::CStyleComments,
         "raw strings without a delimiter, Go raw strings, nested template braces",
         joined({"auto a = R\"(// no)\"; // raw", "s := `// no\n/* no */`  // go raw",
                 "const t = `${ {a: `//`}.a }` // nested", "b'\"'; // byte"}),
         {"raw", "go raw", "nested", "byte"}},
        {DocumentKind::CStyleComments,
         "lifetimes and digit separators are no quotes",
         joined({"fn f<'a>(x: &'a str) {} // lifetime", "int n = 1'000'000; // separators"}),
         {"lifetime", "separators"}},
        {DocumentKind::CStyleComments,
         "commented-out code, separators and names from code",
         joined({"// x = compute(y);", "// ----------", "// Calls parseHeader() on the std::vector first.",
                 "// See `run` and MAX_SIZE in src/lsp/Prose.cpp."}),
         {"Calls 0 on the 0 first. See 0 and 0 in 0."}},
        {DocumentKind::CStyleComments,
         "markers for tools and readers, laid-out and deeply indented lines",
         joined({"} // namespace ProseExtraction", "int x; // NOLINT(bugprone-branch-clone)",
                 "// eslint-disable-next-line no-console", "// Usage:", "//   tool build       the build folder",
                 "//      run --fast", "/*", "   Plain block, indented as the code.", "*/"}),
         {"Usage:", "Plain block, indented as the code."}},
        {DocumentKind::CStyleComments,
         "an unclosed block comment runs to the end",
         joined({"int a; /* open", " * still open"}),
         {"open still open"}},
        // Python and shell comments.
        {DocumentKind::HashComments,
         "shebang, comments, and # inside words",
         joined({"#!/bin/sh", "# Installs the tools", "# we need.", "echo $# ${x#y} a#b # trailing", "## Section"}),
         {"Installs the tools we need.", "trailing", "Section"}},
        {DocumentKind::HashComments,
         "strings and here-documents hold no comments",
         joined({"s = 'a # b'  # after single", "t = \"c # d\"  # after double", "cat <<'EOF'", "# in heredoc", "EOF",
                 "# after heredoc"}),
         {"after single", "after double", "after heredoc"}},
        {DocumentKind::HashComments,
         "docstrings are prose, other triple-quoted strings are not",
         joined({"\"\"\"Module docstring.\"\"\"", "def f(x):", "    r'''Return the value.", "", "    >>> f(1)", "    1",
                 "    '''", "    data = \"\"\"# not a comment\"\"\"", "class C:  # note", "    \"\"\"A class.\"\"\""}),
         {"Module docstring.", "Return the value.", "note", "A class."}},
        {DocumentKind::HashComments,
         "a coding line and a type comment are for tools",
         joined({"# -*- coding: utf-8 -*-", "x = []  # type: list[int]", "import os  # noqa: F401", "# Real text."}),
         {"Real text."}},
    };
    return all;
}

void addRows(DocumentKind kind)
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QStringList>("texts");
    for (const Fixture &fixture : fixtures()) {
        if (fixture.kind == kind)
            QTest::newRow(fixture.name) << fixture.document << fixture.texts;
    }
}

QStringList textsOf(const QList<Paragraph> &found)
{
    QStringList texts;
    for (const Paragraph &paragraph : found)
        texts << paragraph.text;
    return texts;
}

// Every text index maps to the document: a copied character to itself, a stand-in to the start of
// the span it replaces; the pieces and stand-ins cover the text in order, and the paragraphs and
// the spans inside them never overlap.
void verifyMapping(QStringView document, const QList<Paragraph> &found)
{
    qsizetype previousEnd = 0;
    for (const Paragraph &paragraph : found) {
        QVERIFY(paragraph.documentStart >= previousEnd);
        QVERIFY(paragraph.documentEnd <= document.size());
        qsizetype covered = 0;
        qsizetype documentAt = paragraph.documentStart;
        qsizetype pieceIndex = 0;
        qsizetype standInIndex = 0;
        while (covered < paragraph.text.size()) {
            const bool isPiece
                = pieceIndex < paragraph.pieces.size() && paragraph.pieces[pieceIndex].textIndex == covered;
            if (isPiece) {
                const Paragraph::Piece &piece = paragraph.pieces[pieceIndex++];
                QVERIFY(piece.documentOffset >= documentAt);
                for (qsizetype index = 0; index < piece.length; ++index) {
                    const qsizetype at = paragraph.toDocument(piece.textIndex + index);
                    QCOMPARE(at, piece.documentOffset + index);
                    QCOMPARE(document[at], paragraph.text[piece.textIndex + index]);
                    QCOMPARE(paragraph.toDocumentEnd(piece.textIndex + index + 1), at + 1);
                }
                covered += piece.length;
                documentAt = piece.documentOffset + piece.length;
                continue;
            }
            QVERIFY2(
                standInIndex < paragraph.standIns.size() && paragraph.standIns[standInIndex].textIndex == covered,
                qPrintable(QStringLiteral("text index %1 of “%2” is not covered").arg(covered).arg(paragraph.text)));
            const Paragraph::StandIn &standIn = paragraph.standIns[standInIndex++];
            QVERIFY(standIn.documentOffset >= documentAt);
            QVERIFY(standIn.documentLength > 0);
            for (qsizetype index = 0; index < standIn.textLength; ++index) {
                QCOMPARE(paragraph.toDocument(standIn.textIndex + index), standIn.documentOffset);
                QCOMPARE(paragraph.toDocumentEnd(standIn.textIndex + index + 1),
                         standIn.documentOffset + standIn.documentLength);
            }
            covered += standIn.textLength;
            documentAt = standIn.documentOffset + standIn.documentLength;
        }
        QCOMPARE(pieceIndex, paragraph.pieces.size());
        QCOMPARE(standInIndex, paragraph.standIns.size());
        QCOMPARE(documentAt, paragraph.documentEnd);
        QCOMPARE(paragraph.toDocument(paragraph.text.size()), paragraph.documentEnd);
        previousEnd = paragraph.documentEnd;
    }
}

} // namespace

class TestProseExtraction : public QObject {
    Q_OBJECT

    FakeLanguageIdentifier identifier;
    QTemporaryDir cache;
    OfflineSpellChecker checker{identifier, HunspellDictionaries({QStringLiteral("/usr/share/hunspell")}),
                                cache.path()};

    // What the offline check finds in each paragraph, as "original: explanation", less what the
    // paragraph excuses (a table cell's small first letter).
    QStringList findingsIn(const QList<Paragraph> &found)
    {
        QStringList findings;
        for (const Paragraph &paragraph : found) {
            const auto result = checker.findings(paragraph.text, QStringLiteral("en"), {}, 1);
            if (!result) {
                findings << result.error();
                continue;
            }
            for (const OfflineSpellChecker::Finding &item : *result) {
                const TextFinding &finding = item.finding;
                if (!paragraph.excuses(finding))
                    findings << paragraph.text.sliced(finding.start, finding.end - finding.start) + QStringLiteral(": ")
                            + finding.explanation + QStringLiteral(" in “") + paragraph.text + QStringLiteral("”");
            }
        }
        return findings;
    }

    static QString fixture(const QString &name)
    {
        QFile file(QStringLiteral(QUELMARK_LSP_TEST_DATA "/") + name);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll());
    }

    static void compareTexts(DocumentKind kind)
    {
        QFETCH(QString, document);
        QFETCH(QStringList, texts);
        // Joined, so that a difference shows whole.
        QCOMPARE(textsOf(ProseExtraction::paragraphs(document, kind)).join(u" ¦ "), texts.join(u" ¦ "));
    }

private slots:
    void documentKind_data()
    {
        QTest::addColumn<QString>("languageId");
        QTest::addColumn<QString>("uri");
        QTest::addColumn<DocumentKind>("kind");
        const QString none;
        QTest::newRow("protocol id") << "markdown" << none << DocumentKind::Markdown;
        QTest::newRow("id wins over the file name") << "plaintext"
                                                    << "file:///a/notes.md" << DocumentKind::PlainText;
        QTest::newRow("Neovim's sh") << "sh" << none << DocumentKind::HashComments;
        QTest::newRow("Neovim's text") << "text" << none << DocumentKind::PlainText;
        QTest::newRow("Helix's git-commit") << "git-commit" << none << DocumentKind::GitCommit;
        QTest::newRow("Helix's tsx") << "tsx" << none << DocumentKind::CStyleComments;
        QTest::newRow("Eglot's c++") << "c++" << none << DocumentKind::CStyleComments;
        QTest::newRow("case does not matter") << "Python" << none << DocumentKind::HashComments;
        QTest::newRow("unknown id: the file name") << "quelmarkdown"
                                                   << "file:///a/b.rs" << DocumentKind::CStyleComments;
        QTest::newRow("empty id: a file name with spaces") << ""
                                                           << "file:///a/My%20Notes.MD" << DocumentKind::Markdown;
        QTest::newRow("commit message file") << ""
                                             << "file:///r/.git/COMMIT_EDITMSG" << DocumentKind::GitCommit;
        QTest::newRow("commit message the editor calls text")
            << "text"
            << "file:///r/.git/COMMIT_EDITMSG" << DocumentKind::GitCommit;
        QTest::newRow("header") << ""
                                << "file:///r/x.h" << DocumentKind::CStyleComments;
        QTest::newRow("shell script") << ""
                                      << "file:///r/x.bash" << DocumentKind::HashComments;
        QTest::newRow("a name that is only an ending") << ""
                                                       << "file:///r/.md" << DocumentKind::Unsupported;
        QTest::newRow("unsupported id and file") << "html"
                                                 << "file:///r/x.html" << DocumentKind::Unsupported;
        QTest::newRow("not a file URI") << ""
                                        << "untitled:Untitled-1.md" << DocumentKind::Unsupported;
        QTest::newRow("nothing at all") << ""
                                        << "" << DocumentKind::Unsupported;
    }
    void documentKind()
    {
        QFETCH(QString, languageId);
        QFETCH(QString, uri);
        QFETCH(DocumentKind, kind);
        QCOMPARE(ProseExtraction::documentKind(languageId, uri), kind);
    }

    void markdown_data() { addRows(DocumentKind::Markdown); }
    void markdown() { compareTexts(DocumentKind::Markdown); }
    void commitMessage_data() { addRows(DocumentKind::GitCommit); }
    void commitMessage() { compareTexts(DocumentKind::GitCommit); }
    void plainText_data() { addRows(DocumentKind::PlainText); }
    void plainText() { compareTexts(DocumentKind::PlainText); }
    void cStyleComments_data() { addRows(DocumentKind::CStyleComments); }
    void cStyleComments() { compareTexts(DocumentKind::CStyleComments); }
    void hashComments_data() { addRows(DocumentKind::HashComments); }
    void hashComments() { compareTexts(DocumentKind::HashComments); }

    // A small first letter is no mistake in a table cell or a comment after code; elsewhere it is.
    void fragmentsAreCellsItemsAndTrailingComments()
    {
        const auto fragments = [](QStringView document, DocumentKind kind) {
            QList<bool> flags;
            for (const Paragraph &paragraph : ProseExtraction::paragraphs(document, kind))
                flags << paragraph.fragment;
            return flags;
        };
        QCOMPARE(fragments(u"| a | b |\n|---|---|\n| c | d |\n\nText.\n- item\n\n  Second paragraph.",
                           DocumentKind::Markdown),
                 (QList<bool>{true, true, true, true, false, true, false}));
        QCOMPARE(fragments(u"// Full line.\nint x; // after code", DocumentKind::CStyleComments),
                 (QList<bool>{false, true}));
        QCOMPARE(fragments(u"x = 1  # after code\n# Full line.", DocumentKind::HashComments),
                 (QList<bool>{true, false}));
    }

    void unsupportedDocumentsHoldNoProse()
    {
        QVERIFY(ProseExtraction::paragraphs(u"Some text.", DocumentKind::Unsupported).isEmpty());
    }

    void everyTextIndexMapsBackToTheDocument_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("document");
        for (const Fixture &fixture : fixtures())
            QTest::newRow(fixture.name) << int(fixture.kind) << fixture.document;
        // Line breaks, tabs and characters of more than one code unit.
        QTest::newRow("CRLF markdown") << int(DocumentKind::Markdown)
                                       << QStringLiteral("# Title\r\n\r\nSome **bold**\r\ntext `x`.\r\n> quote\r\n");
        QTest::newRow("tabs") << int(DocumentKind::Markdown)
                              << QStringLiteral("-\tItem\twith tab\n\n\tcode\n\n>\tQuote");
        QTest::newRow("emoji and combining marks")
            << int(DocumentKind::Markdown) << QStringLiteral("Smile 😀 and cafe\u0301 with *e\u0301* &#x1F600; done.");
        QTest::newRow("CRLF comments") << int(DocumentKind::CStyleComments)
                                       << QStringLiteral("// Line one 😀\r\n// line two\r\n/* a\r\n * b\r\n */\r\n");
        QTest::newRow("CRLF commit") << int(DocumentKind::GitCommit)
                                     << QStringLiteral("Subject 😀\r\n\r\n# comment\r\nBody\r\nmore\r\n");
        QTest::newRow("plain text with tabs")
            << int(DocumentKind::PlainText) << QStringLiteral("\tTabbed\ttext\r\nnext");
    }
    void everyTextIndexMapsBackToTheDocument()
    {
        QFETCH(int, kind);
        QFETCH(QString, document);
        verifyMapping(document, ProseExtraction::paragraphs(document, DocumentKind(kind)));
    }

    // Code, links, HTML, front matter and tables around correct prose leave the offline check
    // (spelling and rules) nothing to find; the same file with one slip finds exactly that slip,
    // at its place in the document.
    void markupLeavesTheOfflineCheckNothingToFind()
    {
        const QString document = fixture(QStringLiteral("clean-prose.md"));
        QVERIFY(!document.isEmpty());
        const QList<Paragraph> found = ProseExtraction::paragraphs(document, DocumentKind::Markdown);
        QVERIFY(found.size() > 15);
        QCOMPARE(findingsIn(found).join(u"\n"), QString());

        QString withSlip = document;
        const qsizetype sentence = withSlip.indexOf(u"A nested item.");
        QVERIFY(sentence > 0);
        withSlip.replace(sentence, 14, QStringLiteral("A  nested item ."));
        const QList<Paragraph> slipped = ProseExtraction::paragraphs(withSlip, DocumentKind::Markdown);
        QCOMPARE(findingsIn(slipped).size(), 2);
        withSlip = document;
        withSlip.replace(document.indexOf(u"editor, or call"), 6, QStringLiteral("editr"));
        const QList<Paragraph> misspelled = ProseExtraction::paragraphs(withSlip, DocumentKind::Markdown);
        const QStringList findings = findingsIn(misspelled);
        QCOMPARE(findings.size(), 1);
        QVERIFY2(findings.front().startsWith(u"editr:"), qPrintable(findings.front()));
        for (const Paragraph &paragraph : misspelled) {
            const qsizetype at = paragraph.text.indexOf(u"editr");
            if (at >= 0)
                QCOMPARE(paragraph.toDocument(at), withSlip.indexOf(u"editr"));
        }
    }

    // A finding's range ends where its last character ends, not after the markup that follows.
    void rangesEndAtTheirLastCharacter()
    {
        const QString document = QStringLiteral("> Some **bold** words\n>   and `code` here");
        const QList<Paragraph> found = ProseExtraction::paragraphs(document, DocumentKind::Markdown);
        QCOMPARE(found.size(), 1);
        const Paragraph &paragraph = found.front();
        QCOMPARE(paragraph.text, QStringLiteral("Some bold words and 0 here"));
        const qsizetype bold = paragraph.text.indexOf(u"bold");
        QCOMPARE(
            document.mid(paragraph.toDocument(bold), paragraph.toDocumentEnd(bold + 4) - paragraph.toDocument(bold)),
            QStringLiteral("bold"));
        const qsizetype code = paragraph.text.indexOf(u'0');
        QCOMPARE(
            document.mid(paragraph.toDocument(code), paragraph.toDocumentEnd(code + 1) - paragraph.toDocument(code)),
            QStringLiteral("`code`"));
        // The line break, the quote marker and the blanks after it read as the one space before "and".
        const qsizetype space = paragraph.text.indexOf(u" and");
        QCOMPARE(paragraph.toDocument(space), document.indexOf(u'\n'));
        QCOMPARE(paragraph.toDocumentEnd(space + 1), document.indexOf(u"and"));
    }
};

QTEST_GUILESS_MAIN(TestProseExtraction)
#include "tst_prose_extraction.moc"
