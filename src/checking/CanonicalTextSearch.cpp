#include "checking/CanonicalTextSearch.h"

#include <QTextBoundaryFinder>

namespace {

// Below U+00C0 no character has a decomposition, so single such units need no normalizing.
bool decomposesToItself(QStringView cluster)
{
    return cluster.size() == 1 && cluster.front().unicode() < 0x00C0;
}

} // namespace

CanonicalTextSearch::CanonicalTextSearch(QStringView text)
{
    m_decomposed.reserve(text.size());
    m_sourcePosition.reserve(text.size() + 1);

    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text.data(), text.size());
    qsizetype clusterStart = 0;
    for (qsizetype boundary = clusters.toNextBoundary(); boundary > 0; boundary = clusters.toNextBoundary()) {
        const QStringView cluster = text.sliced(clusterStart, boundary - clusterStart);
        const qsizetype piecePosition = m_decomposed.size();
        if (decomposesToItself(cluster))
            m_decomposed.append(cluster);
        else
            m_decomposed.append(cluster.toString().normalized(QString::NormalizationForm_D));
        m_sourcePosition.append(clusterStart);
        m_sourcePosition.insert(m_sourcePosition.size(), m_decomposed.size() - piecePosition - 1, -1);
        clusterStart = boundary;
    }
    m_sourcePosition.append(text.size());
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
