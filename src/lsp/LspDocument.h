#pragma once

#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

// How the editor counts the characters of a line in a position: in UTF-16 code units (the
// protocol's default) or in UTF-8 bytes.
enum class PositionEncoding { utf16, utf8 };

// A document the editor has open: its text as the editor holds it, changed edit by edit, and the
// translation between the protocol's positions (line, character) and offsets into the text.
// Lines end at LF, CR LF or a lone CR, as the protocol counts them.
class LspDocument {
public:
    LspDocument(QString text, int version);

    const QString &text() const { return m_text; }
    int version() const { return m_version; }

    // One replaced span: [start, start + removed) became `inserted` UTF-16 units.
    struct Edit {
        qsizetype start = 0;
        qsizetype removed = 0;
        qsizetype inserted = 0;
    };
    // Applies one entry of didChange's contentChanges (a range and its text, or the whole text).
    Edit apply(const nlohmann::json &change, PositionEncoding encoding);
    void setVersion(int version) { m_version = version; }

    // The offset of a position. A character past the line's end means the end of the line; a line
    // past the last one the end of the document; a position inside a character its start.
    qsizetype offsetAt(const nlohmann::json &position, PositionEncoding encoding) const;
    nlohmann::json positionAt(qsizetype offset, PositionEncoding encoding) const;
    nlohmann::json rangeOf(qsizetype start, qsizetype end, PositionEncoding encoding) const;

private:
    void indexLines();
    // Where the line's text ends, before its line break.
    qsizetype lineEnd(qsizetype line) const;

    QString m_text;
    int m_version = 0;
    QList<qsizetype> m_lineStarts;
};
