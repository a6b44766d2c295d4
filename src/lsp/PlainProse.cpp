#include "lsp/PlainProse.h"

#include "lsp/InlineProse.h"
#include "lsp/ParagraphBuilder.h"

#include <QRegularExpression>

namespace ProseExtraction::PlainProse {

namespace {

bool isBlankLine(QStringView line)
{
    return line.trimmed().isEmpty();
}

// Indented by a tab or four spaces: quoted code or command output.
bool isIndented(QStringView line)
{
    return line.startsWith(QLatin1Char('\t')) || line.startsWith(u"    ");
}

// "Signed-off-by: A <a@b>", "Fixes: 1234": a token without blanks, a colon, a value.
bool isTrailer(QStringView line)
{
    static const QRegularExpression trailer(QStringLiteral(R"(^[A-Za-z][A-Za-z0-9]*(-[A-Za-z0-9]+)+: \S)"));
    static const QRegularExpression knownTrailer(
        QStringLiteral(R"(^(Fixes|Closes|Resolves|Refs|Cc|Link|Bug|Change-Id|Reviewed|Tested|Acked): \S)"),
        QRegularExpression::CaseInsensitiveOption);
    return trailer.match(line).hasMatch() || knownTrailer.match(line).hasMatch();
}

// The length of a list item's marker and the blank after it ("- ", "* ", "12. ", "3) "), or 0.
qsizetype listMarkerLength(QStringView line)
{
    qsizetype at = 0;
    while (at < line.size() && line[at] == QLatin1Char(' '))
        ++at;
    if (at < line.size() && QStringView(u"-*+").contains(line[at])) {
        ++at;
    } else {
        const qsizetype digits = at;
        while (at < line.size() && at - digits < 9 && line[at].isDigit() && line[at].unicode() < 0x80)
            ++at;
        if (at == digits || at >= line.size() || (line[at] != QLatin1Char('.') && line[at] != QLatin1Char(')')))
            return 0;
        ++at;
    }
    return at < line.size() && (line[at] == QLatin1Char(' ') || line[at] == QLatin1Char('\t')) ? at + 1 : 0;
}

} // namespace

QList<Paragraph> plainText(QStringView document)
{
    QList<Paragraph> found;
    ProseSource source;
    LineReader lines(document);
    while (!lines.atEnd()) {
        const Span line = lines.next();
        if (isBlankLine(document.sliced(line.start, line.end - line.start)))
            InlineProse::flush(source, InlineProse::Addresses, {}, found);
        else
            source.appendLine(document, line);
    }
    InlineProse::flush(source, InlineProse::Addresses, {}, found);
    return found;
}

QList<Paragraph> commitMessage(QStringView document)
{
    static const QString scissors = QStringLiteral("# ------------------------ >8 ------------------------");
    constexpr unsigned features = InlineProse::CodeSpans | InlineProse::Addresses;
    QList<Paragraph> found;
    ProseSource source;
    bool subjectSeen = false;
    LineReader lines(document);
    while (!lines.atEnd()) {
        const Span span = lines.next();
        const QStringView line = document.sliced(span.start, span.end - span.start);
        if (line.trimmed() == scissors)
            break;
        if (line.startsWith(QLatin1Char('#')))
            continue; // Git strips these; they end no paragraph
        if (isBlankLine(line) || isIndented(line) || isTrailer(line)) {
            InlineProse::flush(source, features, {}, found);
            continue;
        }
        if (const qsizetype marker = listMarkerLength(line); marker > 0) {
            InlineProse::flush(source, features, {}, found);
            source.appendLine(document, {span.start + marker, span.end});
        } else {
            source.appendLine(document, span);
        }
        if (!subjectSeen) {
            subjectSeen = true;
            InlineProse::flush(source, features, {}, found);
        }
    }
    InlineProse::flush(source, features, {}, found);
    return found;
}

} // namespace ProseExtraction::PlainProse
