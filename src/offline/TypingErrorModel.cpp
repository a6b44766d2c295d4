#include "offline/TypingErrorModel.h"

#include <QChar>
#include <QList>

namespace {

char32_t baseLetter(char32_t c)
{
    // Turkish dotless i has no decomposition; it stands for a plain i typed on a keyboard without it.
    if (c == U'ı')
        return U'i';
    const QString decomposition = QChar::decomposition(c);
    return decomposition.isEmpty() ? c : decomposition.at(0).unicode();
}

} // namespace

TypingErrorModel::TypingErrorModel(const QString &keyboardRows)
{
    const QString rows = keyboardRows.isEmpty() ? QStringLiteral("qwertyuiop|asdfghjkl|zxcvbnm") : keyboardRows;
    const QList<QStringView> parts = QStringView(rows).split(QLatin1Char('|'));
    for (const QStringView row : parts) {
        const auto codes = row.toString().toLower().toUcs4();
        for (qsizetype i = 0; i + 1 < codes.size(); ++i) {
            m_neighbours.insert(pairKey(codes[i], codes[i + 1]));
            m_neighbours.insert(pairKey(codes[i + 1], codes[i]));
        }
    }
    // The default layout's vertical neighbours as well (a row above and below, same column or one right).
    if (keyboardRows.isEmpty()) {
        const char *grid[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
        for (int r = 0; r + 1 < 3; ++r) {
            for (int c = 0; grid[r + 1][c]; ++c) {
                for (int shift : {0, 1}) {
                    const char upper = grid[r][c + shift];
                    if (!upper)
                        continue;
                    m_neighbours.insert(pairKey(char32_t(upper), char32_t(grid[r + 1][c])));
                    m_neighbours.insert(pairKey(char32_t(grid[r + 1][c]), char32_t(upper)));
                }
            }
        }
    }
    // Letters that sound alike and are written for one another.
    const char32_t *soundAlike[]
        = {U"cks", U"sz", U"cs", U"gj", U"fv", U"dt", U"bp", U"mn", U"wv", U"yi", U"ck", U"xz"};
    for (const char32_t *group : soundAlike) {
        for (const char32_t *a = group; *a; ++a) {
            for (const char32_t *b = group; *b; ++b) {
                if (*a != *b)
                    m_soundAlike.insert(pairKey(*a, *b));
            }
        }
    }
}

std::uint64_t TypingErrorModel::pairKey(char32_t a, char32_t b)
{
    return (std::uint64_t(a) << 32) | b;
}

bool TypingErrorModel::isVowel(char32_t c) const
{
    switch (baseLetter(c)) {
    case U'a':
    case U'e':
    case U'i':
    case U'o':
    case U'u':
        return true;
    default:
        return false;
    }
}

float TypingErrorModel::substitution(char32_t typed, char32_t meant) const
{
    if (typed == meant)
        return 0.0f;
    if (baseLetter(typed) == baseLetter(meant))
        return 0.3f;
    if (isVowel(typed) && isVowel(meant))
        return 0.55f;
    const std::uint64_t key = pairKey(typed, meant);
    if (m_soundAlike.contains(key))
        return 0.6f;
    if (m_neighbours.contains(key))
        return 0.65f;
    return unlikely;
}

float TypingErrorModel::extraLetter(char32_t typed, char32_t before, char32_t after) const
{
    if (typed == before || typed == after)
        return 0.35f; // a letter typed twice
    if (m_neighbours.contains(pairKey(typed, before)) || m_neighbours.contains(pairKey(typed, after)))
        return 0.7f; // a finger brushed the next key as well
    if (isVowel(typed))
        return 0.8f;
    return unlikely;
}

float TypingErrorModel::missingLetter(char32_t meant, char32_t before, char32_t next) const
{
    if (meant == before || meant == next)
        return 0.35f; // a doubled letter typed once
    if (isVowel(meant))
        return 0.7f; // unstressed vowels are the ones people drop
    if (meant == U'h' || meant == U'e')
        return 0.75f; // silent letters
    return unlikely;
}
