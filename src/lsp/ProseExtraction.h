#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <utility>

// What of an editor's document is prose to check: the paragraphs of a text, a Markdown file or a
// commit message, and the comments of source files, each with the way back to exact document
// positions. Everything else (code, link targets, markup, the comment lines Git adds) is left out.
namespace ProseExtraction {

enum class DocumentKind {
    Unsupported, // gets no diagnostics
    PlainText,
    Markdown,
    GitCommit,
    CStyleComments, // C, C++, JavaScript, TypeScript, Rust, Go: // and /* */
    HashComments, // Python, shell: #
};

// The kind the editor's language identifier names ("markdown", "gitcommit", "cpp", "python", ...),
// or, where the editor sends none we know, the one the file's name says.
DocumentKind documentKind(const QString &languageId, const QString &uri);

// One paragraph of prose. `text` is what the offline check reads; each of its UTF-16 indexes maps
// to one document offset, so a finding on the text lands on the document's own characters.
struct Paragraph {
    // UTF-16 offsets into the document: where the paragraph's first piece starts and its last ends.
    qsizetype documentStart = 0;
    qsizetype documentEnd = 0;
    QString text;
    // Pieces of `text` copied from the document, in order: (index in text, offset in document, length).
    struct Piece {
        qsizetype textIndex;
        qsizetype documentOffset;
        qsizetype length;
    };
    QList<Piece> pieces;

    // The document offset of `textIndex` (0 ..= text.size()). An index inside a stand-in for a left-out
    // span maps to that span's start.
    qsizetype toDocument(qsizetype textIndex) const;
};

// The paragraphs of `document` in order, none overlapping.
QList<Paragraph> paragraphs(QStringView document, DocumentKind kind);

} // namespace ProseExtraction
