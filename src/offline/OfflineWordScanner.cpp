#include "offline/OfflineWordScanner.h"

#include <QRegularExpression>
#include <QTextBoundaryFinder>

namespace {

bool isSeparator(QChar c)
{
    return c.isSpace() || c == QChar(0x00A0);
}

// A run of non-blank characters that holds an address as a whole: a scheme ("https://",
// "mailto:"), a "www." start, or something@something.something.
bool isAddress(QStringView chunk)
{
    static const QRegularExpression address(
        QStringLiteral(
            R"((^|[^\p{L}\p{N}])(\p{L}[\p{L}\p{N}+.-]*://|mailto:|www\.)|[\p{L}\p{N}._%+-]@[\p{L}\p{N}-]+\.\p{L})"),
        QRegularExpression::CaseInsensitiveOption);
    return address.match(chunk).hasMatch();
}

bool isWordToJudge(QStringView token)
{
    bool hasLetter = false;
    bool hasLower = false;
    int letters = 0;
    for (const QChar c : token) {
        if (c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char('_') || c.category() == QChar::Number_Letter
            || c.category() == QChar::Number_Other)
            return false;
        if (c.isLetter()) {
            hasLetter = true;
            ++letters;
            if (c.isLower() || (c.isLetter() && !c.isUpper() && !c.isTitleCase()))
                hasLower = true;
        }
    }
    if (!hasLetter)
        return false;
    // Written all in capitals: an abbreviation or an acronym, not a word to correct.
    return hasLower || letters < 2;
}

// A token joined to the next or previous one by a dot or an underscore with nothing between
// ("config.yaml", "my_name"): part of a name, not a word of the sentence.
bool isJoinedByDot(QStringView chunk, qsizetype start, qsizetype end)
{
    const auto isJoint = [](QChar c) { return c == QLatin1Char('.') || c == QLatin1Char('_'); };
    const auto isWordCharacter = [](QChar c) { return c.isLetterOrNumber(); };
    if (start >= 2 && isJoint(chunk[start - 1]) && isWordCharacter(chunk[start - 2]))
        return true;
    return end + 1 < chunk.size() && isJoint(chunk[end]) && isWordCharacter(chunk[end + 1]);
}

void scanChunk(QStringView text, qsizetype chunkStart, qsizetype chunkEnd, QList<OfflineWordScanner::Word> &out)
{
    const QStringView chunk = text.sliced(chunkStart, chunkEnd - chunkStart);
    if (isAddress(chunk))
        return;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, chunk.data(), int(chunk.size()));
    qsizetype previous = 0;
    while (finder.toNextBoundary() != -1) {
        const qsizetype position = finder.position();
        const QStringView token = chunk.sliced(previous, position - previous);
        if (isWordToJudge(token) && !isJoinedByDot(chunk, previous, position))
            out.append({chunkStart + previous, chunkStart + position, token.toString()});
        previous = position;
    }
}

} // namespace

QList<OfflineWordScanner::Word> OfflineWordScanner::words(QStringView text)
{
    QList<Word> found;
    qsizetype index = 0;
    while (index < text.size()) {
        while (index < text.size() && isSeparator(text[index]))
            ++index;
        const qsizetype start = index;
        while (index < text.size() && !isSeparator(text[index]))
            ++index;
        if (index > start)
            scanChunk(text, start, index, found);
    }
    return found;
}
