#include "platform/FullTextQuery.h"

namespace {
// The index's word characters (its tokenizer's letters, digits and private-use characters, with
// the marks that stay inside a word).
bool isWordCharacter(char32_t c)
{
    return QChar::isLetterOrNumber(c) || QChar::isMark(c) || QChar::category(c) == QChar::Other_PrivateUse;
}

void appendPiecesOf(const QString &word, QStringList &pieces)
{
    QList<char32_t> piece;
    for (const char32_t c : word.toUcs4()) {
        if (isWordCharacter(c)) {
            piece.append(c);
        } else if (!piece.isEmpty()) {
            pieces.append(QString::fromUcs4(piece.constData(), piece.size()));
            piece.clear();
        }
    }
    if (!piece.isEmpty())
        pieces.append(QString::fromUcs4(piece.constData(), piece.size()));
}
} // namespace

QString FullTextQuery::matchExpression(const QStringList &words)
{
    QStringList pieces;
    for (const QString &word : words)
        appendPiecesOf(word, pieces);
    QStringList quoted;
    quoted.reserve(pieces.size());
    for (QString &piece : pieces) {
        // Word characters hold no quote; doubled anyway, so that the string can never end early.
        piece.replace(QLatin1Char('"'), QLatin1String("\"\""));
        quoted.append(QLatin1Char('"') + piece + QLatin1Char('"'));
    }
    if (!quoted.isEmpty())
        quoted.last().append(QLatin1Char('*'));
    return quoted.join(QLatin1Char(' '));
}
