#include "text/CanonicalTextSearch.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <numeric>

namespace {

// Below U+0300 there are no combining marks, joiners, regional indicators or Hangul jamo, so
// every code unit is a user-perceived character of its own, except that CR LF is one.
constexpr char16_t firstJoiningUnit = 0x0300;

bool hasOnlySelfStandingUnits(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar unit) { return unit.unicode() < firstJoiningUnit; });
}

// Below U+00C0 no character has a decomposition; up to U+0300 the character data tells.
bool decomposesToItself(QStringView cluster)
{
    if (cluster.size() != 1)
        return false;
    const QChar unit = cluster.front();
    return unit.unicode() < 0x00C0
        || (unit.unicode() < firstJoiningUnit && unit.decompositionTag() != QChar::Canonical);
}

} // namespace

CanonicalTextSearch::CanonicalTextSearch(QStringView text)
{
    m_decomposed.reserve(text.size());
    m_sourcePosition.reserve(text.size() + 1);

    if (hasOnlySelfStandingUnits(text))
        decomposeUnitByUnit(text);
    else
        decomposeClusterByCluster(text);
    m_sourcePosition.append(text.size());
}

void CanonicalTextSearch::appendPiece(QStringView piece, qsizetype sourceStart, bool wholeCluster)
{
    const qsizetype piecePosition = m_decomposed.size();
    m_decomposed.append(piece);
    m_sourcePosition.resize(m_decomposed.size());
    qsizetype *positions = m_sourcePosition.data() + piecePosition;
    if (wholeCluster) {
        positions[0] = sourceStart;
        std::fill(positions + 1, positions + piece.size(), qsizetype(-1));
    } else {
        std::iota(positions, positions + piece.size(), sourceStart);
    }
}

void CanonicalTextSearch::decomposeUnitByUnit(QStringView text)
{
    // Runs of units that are their own decomposition are copied in one go.
    qsizetype runStart = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QStringView unit = text.sliced(at, 1);
        if (decomposesToItself(unit))
            continue;
        appendPiece(text.sliced(runStart, at - runStart), runStart, false);
        appendPiece(unit.toString().normalized(QString::NormalizationForm_D), at, true);
        runStart = at + 1;
    }
    appendPiece(text.sliced(runStart), runStart, false);

    // A line feed after a carriage return belongs to the same character. Decompositions
    // never produce either, so the pairs sit in the copy exactly where they sat in the text.
    for (qsizetype at = 1; at < m_decomposed.size(); ++at) {
        if (m_decomposed.at(at) == u'\n' && m_decomposed.at(at - 1) == u'\r')
            m_sourcePosition[at] = -1;
    }
}

void CanonicalTextSearch::decomposeClusterByCluster(QStringView text)
{
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text.data(), text.size());
    qsizetype start = 0;
    for (qsizetype boundary = clusters.toNextBoundary(); boundary > 0; boundary = clusters.toNextBoundary()) {
        const QStringView cluster = text.sliced(start, boundary - start);
        if (decomposesToItself(cluster))
            appendPiece(cluster, start, true);
        else
            appendPiece(cluster.toString().normalized(QString::NormalizationForm_D), start, true);
        start = boundary;
    }
}

std::optional<std::pair<qsizetype, qsizetype>> CanonicalTextSearch::find(QStringView needle,
                                                                         std::int64_t occurrence) const
{
    if (needle.isEmpty() || occurrence <= 0)
        return std::nullopt;
    const QString decomposedNeedle = needle.toString().normalized(QString::NormalizationForm_D);

    std::int64_t remaining = occurrence;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = m_decomposed.indexOf(decomposedNeedle, from, Qt::CaseSensitive);
        if (at < 0)
            return std::nullopt;
        const qsizetype end = at + decomposedNeedle.size();
        const qsizetype sourceStart = m_sourcePosition.at(at);
        const qsizetype sourceEnd = m_sourcePosition.at(end);
        if (sourceStart < 0 || sourceEnd < 0) {
            from = at + 1;
            continue;
        }
        if (--remaining == 0)
            return std::pair{sourceStart, sourceEnd};
        from = end;
    }
}
