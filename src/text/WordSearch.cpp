/*
 * Typed words and searched texts go through the same two steps, cutting into word ranges and
 * folding, so that both sides compare in one form. The constructor builds the term list once; the
 * searches are const and just read it. matches reports ranges of the unfolded text, because
 * folding can change a word's length, and excerptOf starts from those ranges and shifts them into
 * the shortened text. matchesAll asks the opposite question: whether each term finds some word,
 * not which words are found.
 */
#include "text/WordSearch.h"

#include <QRegularExpression>

#include <algorithm>

namespace {
// Letters, digits, marks and private-use characters: the words the history's full-text index holds.
bool isWordCharacter(char32_t c)
{
    return QChar::isLetterOrNumber(c) || QChar::isMark(c) || QChar::category(c) == QChar::Other_PrivateUse;
}
} // namespace

QStringList WordSearch::wordsOf(const QString &typed)
{
    static const QRegularExpression whiteSpace(QStringLiteral("\\s+"));
    return typed.split(whiteSpace, Qt::SkipEmptyParts);
}

WordSearch::WordSearch(const QStringList &typedWords)
{
    // A typed word with punctuation inside ("don't") is several words of a text.
    for (qsizetype w = 0; w < typedWords.size(); ++w) {
        const QString &typed = typedWords[w];
        const QList<Range> pieces = wordsIn(typed);
        for (qsizetype p = 0; p < pieces.size(); ++p) {
            // Typing "don't sto" gives the terms "don" and "t", which must equal a whole word, and
            // "sto", which also matches "stop".
            const bool last = w == typedWords.size() - 1 && p == pieces.size() - 1;
            m_terms.append({folded(QStringView(typed).mid(pieces[p].start, pieces[p].length)), last});
        }
    }
}

QString WordSearch::folded(QStringView word)
{
    // Compatibility decomposition splits "É" into "E" and a separate accent, which the loop drops,
    // and turns a ligature such as "ﬁ" into plain letters. Removing marks without this step would
    // miss precomposed letters.
    const QString decomposed = word.toString().normalized(QString::NormalizationForm_KD);
    QString bare;
    bare.reserve(decomposed.size());
    for (const char32_t c : decomposed.toUcs4()) {
        const QChar::Category category = QChar::category(c);
        if (category != QChar::Mark_NonSpacing && category != QChar::Mark_SpacingCombining
            && category != QChar::Mark_Enclosing)
            bare.append(QString::fromUcs4(&c, 1));
    }
    return bare.toCaseFolded();
}

QList<WordSearch::Range> WordSearch::wordsIn(QStringView text)
{
    QList<Range> words;
    // A negative start means no word is open. For "ab, c" the loop records {0, 2} at the comma,
    // and the check after it records {4, 1}, since no separator follows the last word.
    qsizetype start = -1;
    qsizetype i = 0;
    while (i < text.size()) {
        char32_t c = text[i].unicode();
        qsizetype width = 1;
        // A surrogate pair is classified as one character and skipped as a whole. An unpaired
        // surrogate keeps width 1 and ends a word.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            width = 2;
        }
        if (isWordCharacter(c)) {
            if (start < 0)
                start = i;
        } else if (start >= 0) {
            words.append({start, i - start});
            start = -1;
        }
        i += width;
    }
    if (start >= 0)
        words.append({start, text.size() - start});
    return words;
}

QList<WordSearch::Range> WordSearch::matches(QStringView text) const
{
    QList<Range> found;
    if (m_terms.isEmpty())
        return found;
    for (const Range &word : wordsIn(text)) {
        const QString candidate = folded(text.mid(word.start, word.length));
        if (std::any_of(m_terms.cbegin(), m_terms.cend(), [&](const Term &term) { return term.matches(candidate); }))
            found.append(word);
    }
    return found;
}

bool WordSearch::matchesAll(QStringView text) const
{
    // all_of is true for an empty list, so without this check a blank search would match every
    // text.
    if (m_terms.isEmpty())
        return false;
    QStringList words;
    for (const Range &word : wordsIn(text))
        words.append(folded(text.mid(word.start, word.length)));
    return std::all_of(m_terms.cbegin(), m_terms.cend(), [&](const Term &term) {
        return std::any_of(words.cbegin(), words.cend(), [&](const QString &word) { return term.matches(word); });
    });
}

WordSearch::Excerpt WordSearch::excerptOf(const QString &text, qsizetype length) const
{
    const QList<Range> found = matches(text);
    if (found.isEmpty())
        return {};
    const QList<Range> words = wordsIn(text);
    // A few words of what leads up to the match, so it reads in its context.
    constexpr qsizetype wordsBefore = 3;
    qsizetype start = found.first().start;
    qsizetype lead = 0;
    // Walks back from the end of the text, passing over the match and what follows it, and moves
    // start to at most three earlier words. With length 60, a word starting more than 20 units
    // before the match is not taken.
    for (auto word = words.crbegin(); word != words.crend() && lead < wordsBefore; ++word) {
        if (word->start < found.first().start && found.first().start - word->start <= length / 3) {
            start = word->start;
            ++lead;
        }
    }
    const qsizetype end = std::min(text.size(), start + length);
    Excerpt excerpt;
    const QString ellipsis(QChar(0x2026));
    if (start > 0)
        excerpt.text = ellipsis;
    // With start 40 and a leading ellipsis the offset is 1 - 40 = -39, so a match at 50 lands at
    // 11.
    const qsizetype offset = excerpt.text.size() - start;
    // One line: line breaks become spaces (of the same length, so ranges stay in place).
    QString piece = text.mid(start, end - start);
    for (QChar &c : piece) {
        if (c == u'\n' || c == u'\r' || c == u'\t' || c == QChar(0x2028) || c == QChar(0x2029))
            c = u' ';
    }
    excerpt.text += piece;
    if (end < text.size())
        excerpt.text += ellipsis;
    for (const Range &match : found) {
        // A match cut by the end of the excerpt is left out, which keeps the reported ranges
        // inside the piece.
        if (match.start >= start && match.start + match.length <= end)
            excerpt.matches.append({match.start + offset, match.length});
    }
    return excerpt;
}
