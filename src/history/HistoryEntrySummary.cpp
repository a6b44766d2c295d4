#include "history/HistoryEntrySummary.h"

#include "history/DateUtils.h"
#include "text/Graphemes.h"
#include "history/HistoryPreview.h"

#include <QtEndian>

#include <cstring>

namespace {
// Changes whenever the layout changes, so an old form is rebuilt from its entry, not misread.
constexpr char formatTag[4] = {'Q', 'M', 'S', '1'};
constexpr qsizetype uuidBytes = 16;
constexpr qsizetype headerBytes = sizeof formatTag + uuidBytes + sizeof(std::int64_t);
} // namespace

HistoryEntrySummary HistoryEntrySummary::of(const ResultHistoryModel &entry)
{
    return {entry.id, entry.createdOn,
            HistoryPreview::singleLine(Graphemes::prefix(entry.corrected, previewCharacters))};
}

QByteArray HistoryEntrySummary::encoded() const
{
    QByteArray bytes;
    const QByteArray text = preview.toUtf8();
    bytes.reserve(headerBytes + text.size());
    bytes.append(encodedStart(id));
    const std::int64_t little = qToLittleEndian(createdOn);
    bytes.append(reinterpret_cast<const char *>(&little), sizeof little);
    bytes.append(text);
    return bytes;
}

QByteArray HistoryEntrySummary::encodedStart(const QUuid &id)
{
    QByteArray bytes(formatTag, sizeof formatTag);
    bytes.append(id.toRfc4122());
    return bytes;
}

std::optional<HistoryEntrySummary> HistoryEntrySummary::decoded(const QByteArray &bytes)
{
    if (bytes.size() < headerBytes || std::memcmp(bytes.constData(), formatTag, sizeof formatTag) != 0)
        return std::nullopt;
    HistoryEntrySummary summary;
    summary.id = QUuid::fromRfc4122(QByteArrayView(bytes).sliced(sizeof formatTag, uuidBytes));
    std::int64_t little = 0;
    std::memcpy(&little, bytes.constData() + sizeof formatTag + uuidBytes, sizeof little);
    summary.createdOn = DateUtils::withinCalendar(qFromLittleEndian(little)); // as the entry reads it
    const QByteArrayView text = QByteArrayView(bytes).sliced(headerBytes);
    summary.preview = QString::fromUtf8(text);
    // A summary is only ever written from valid text; anything else was not written by us.
    if (summary.preview.toUtf8() != text)
        return std::nullopt;
    return summary;
}
