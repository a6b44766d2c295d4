#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <utility>

// Finds appearances of a needle in a text the way a reader sees them: canonically
// equivalent sequences are equal (precomposed or decomposed accents alike), the comparison
// is exact otherwise (case, diacritics, no locale), and an appearance always starts and ends
// on a boundary between user-perceived characters of the searched text.
//
// The text is decomposed (NFD) one grapheme cluster at a time, which keeps every cluster
// boundary of the caller's text visible in the decomposed copy; reordering of combining marks
// never crosses such a boundary, so the pieces concatenate to the NFD of the whole text.
class CanonicalTextSearch {
public:
    explicit CanonicalTextSearch(QStringView text);

    // [start, end) in the caller's text of the `occurrence`-th appearance (counting from 1,
    // without overlap), or nothing when there are fewer appearances or the needle is empty.
    // A candidate that would split a user-perceived character is not an appearance: it is
    // neither counted nor skipped over, and the search resumes one position after its start,
    // so a real appearance that overlaps it is still found.
    std::optional<std::pair<qsizetype, qsizetype>> find(QStringView needle, std::int64_t occurrence) const;

private:
    // Appends a decomposed piece that starts at sourceStart in the caller's text: either one
    // whole cluster (only its start is a boundary) or a run of single-unit clusters.
    void appendPiece(QStringView piece, qsizetype sourceStart, bool wholeCluster);
    void decomposeUnitByUnit(QStringView text);
    void decomposeClusterByCluster(QStringView text);

    QString m_decomposed;
    // For every position of m_decomposed and its end: the caller's position when it is a
    // cluster boundary, -1 inside a cluster.
    QList<qsizetype> m_sourcePosition;
};
