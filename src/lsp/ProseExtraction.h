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

// The kind the editor's language identifier names ("markdown", "gitcommit", "cpp", "python", and
// the names Neovim, Helix, Kate and Emacs send: "sh", "text", "git-commit", "c++", ...), or, where
// the editor sends none we know, the one the file's name in a file:// URI says. A file Git opens
// for a message (COMMIT_EDITMSG, ...) is a commit message also when the editor calls it text.
DocumentKind documentKind(const QString &languageId, const QString &uri);

// One paragraph of prose. `text` is what the offline check reads; each of its UTF-16 indexes maps
// to one document offset, so a finding on the text lands on the document's own characters.
//
// How the text reads: markup (Markdown markers and emphasis, comment slashes and stars, list
// markers, link targets, HTML tags, Git's comment lines) is dropped; a line break inside the
// paragraph, with the blanks and markers around it, reads as one space; a left-out span that
// stands for a word of the sentence (inline code, an autolink, a web or e-mail address, a file
// path, an identifier in a comment) reads as one stand-in "0", which the offline check treats as
// a number: never misspelled, never a sentence start, never an article's noun; an entity reads
// as the character it names. Drops never leave two spaces behind.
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
    // The characters of `text` that stand for a left-out document span (a stand-in "0", the space
    // of a line break, a decoded entity), in order; together with `pieces` they cover `text`.
    struct StandIn {
        qsizetype textIndex;
        qsizetype textLength;
        qsizetype documentOffset;
        qsizetype documentLength;
    };
    QList<StandIn> standIns;
    // A table cell, or a comment after code on its line: a label more often than a sentence, so a
    // small first letter is no mistake.
    bool fragment = false;

    // The document offset of `textIndex` (0 ..= text.size()): for a copied character its exact
    // offset; for a stand-in the start of the span it stands for; text.size() maps to documentEnd.
    qsizetype toDocument(qsizetype textIndex) const;
    // The document offset just after the character before `textIndex`: the exact end of a range
    // [start, end) of the text, not stretched over markup that follows it ("**bold**").
    qsizetype toDocumentEnd(qsizetype textIndex) const;
};

// The paragraphs of `document` in order, none overlapping.
QList<Paragraph> paragraphs(QStringView document, DocumentKind kind);

} // namespace ProseExtraction
