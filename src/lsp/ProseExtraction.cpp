#include "ProseExtraction.h"

namespace ProseExtraction {

DocumentKind documentKind(const QString &languageId, const QString &uri)
{
    Q_UNUSED(uri)
    if (languageId == QLatin1String("plaintext"))
        return DocumentKind::PlainText;
    return DocumentKind::Unsupported;
}

qsizetype Paragraph::toDocument(qsizetype textIndex) const
{
    for (const Piece &piece : pieces) {
        if (textIndex < piece.textIndex)
            return piece.documentOffset;
        if (textIndex <= piece.textIndex + piece.length)
            return piece.documentOffset + (textIndex - piece.textIndex);
    }
    return documentEnd;
}

// For now every kind reads as plain text: paragraphs are runs of lines between blank lines.
QList<Paragraph> paragraphs(QStringView document, DocumentKind kind)
{
    QList<Paragraph> found;
    if (kind == DocumentKind::Unsupported)
        return found;
    qsizetype lineStart = 0;
    Paragraph current;
    auto close = [&] {
        if (current.text.isEmpty())
            return;
        current.pieces.append({0, current.documentStart, current.text.size()});
        current.documentEnd = current.documentStart + current.text.size();
        found.append(current);
        current = Paragraph{};
    };
    while (lineStart <= document.size()) {
        qsizetype lineEnd = document.indexOf(u'\n', lineStart);
        if (lineEnd < 0)
            lineEnd = document.size();
        const QStringView line = document.mid(lineStart, lineEnd - lineStart);
        if (line.trimmed().isEmpty()) {
            close();
        } else {
            if (current.text.isEmpty())
                current.documentStart = lineStart;
            current.text = document.mid(current.documentStart, lineEnd - current.documentStart).toString();
        }
        lineStart = lineEnd + 1;
    }
    close();
    return found;
}

} // namespace ProseExtraction
