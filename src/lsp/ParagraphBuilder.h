#pragma once

#include "lsp/ProseExtraction.h"

#include <QList>
#include <QString>
#include <QStringView>

// The two steps every kind of document shares: gathering a paragraph's lines from the document,
// then writing its text with the way back to the document.
namespace ProseExtraction {

// A range [start, end) of UTF-16 offsets in the document.
struct Span {
    qsizetype start = 0;
    qsizetype end = 0;
};

// The lines of a document one after another: each line's span without its line break ("\n" or
// "\r\n"; a lone "\r" stays in the line and reads as a blank).
class LineReader {
public:
    explicit LineReader(QStringView document)
        : m_document(document)
    {
    }
    bool atEnd() const { return m_next > m_document.size(); }
    // The next line; the document's end closes the last one, even an empty one after a final break.
    Span next();
    // Where the line after the one last read starts.
    qsizetype position() const { return m_next; }

private:
    QStringView m_document;
    qsizetype m_next = 0;
};

// The lines of one paragraph, with what frames them (markers, indentation, comment slashes) cut
// away and blanks trimmed, joined by '\n'. Each character knows its document offset; a joining
// '\n' stands for the whole gap between two lines' contents.
class ProseSource {
public:
    void clear();
    // Appends the document's characters in `line` (no line break inside), blanks at both ends trimmed.
    void appendLine(QStringView document, Span line);
    bool isEmpty() const { return m_text.isEmpty(); }

    const QString &text() const { return m_text; }
    qsizetype size() const { return m_text.size(); }
    QChar at(qsizetype index) const { return m_text.at(index); }
    // The document offset of the character at `index`; size() gives the end of the last line.
    qsizetype offset(qsizetype index) const { return m_offsets.at(index); }
    // A joining '\n', not a character of the document.
    bool isJoint(qsizetype index) const { return m_text.at(index) == QLatin1Char('\n'); }

private:
    QString m_text;
    QList<qsizetype> m_offsets{0}; // one more than m_text: the end
};

// Writes a paragraph's text from its source, left to right: characters copied, spans dropped or
// read as a stand-in. Blanks never start or end the text, and a dropped span between two blanks
// takes one of them with it.
class ParagraphBuilder {
public:
    explicit ParagraphBuilder(const ProseSource &source)
        : m_source(source)
    {
    }

    // The source character at `index`; a joining '\n' reads as a space.
    void copy(qsizetype index);
    void copy(qsizetype from, qsizetype to);
    // The source range [from, to) left out, read as `chars`.
    void standIn(QStringView chars, qsizetype from, qsizetype to);
    // The source range [from, to) left out with nothing in its place.
    void drop(qsizetype from, qsizetype to);

    // The paragraph written so far; empty text when it holds no letter (nothing to check).
    Paragraph finish();

private:
    bool skipsBlank(QChar c) const;
    void trimTrailingBlanks();

    const ProseSource &m_source;
    Paragraph m_paragraph;
    bool m_droppedSinceLast = false;
    bool m_hasLetter = false;
};

// Drops, stand-ins and copies for one source range, in the order they are found; applied to a
// builder in source order.
class SourceEdits {
public:
    void drop(qsizetype from, qsizetype to) { m_edits.append({from, to, {}, false}); }
    void standIn(qsizetype from, qsizetype to, QString chars = QStringLiteral("0"))
    {
        m_edits.append({from, to, std::move(chars), true});
    }
    bool isEmpty() const { return m_edits.isEmpty(); }
    // Writes the source range [from, to) with the edits in it; edits may be recorded out of order
    // but never overlap.
    void applyTo(ParagraphBuilder &builder, qsizetype from, qsizetype to);

private:
    struct Edit {
        qsizetype from;
        qsizetype to;
        QString chars;
        bool isStandIn;
    };
    QList<Edit> m_edits;
};

} // namespace ProseExtraction
