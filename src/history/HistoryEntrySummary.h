#pragma once

#include "history/ResultHistoryModel.h"

#include <QByteArray>
#include <QString>
#include <QUuid>

#include <cstdint>
#include <optional>

// What a list of the history shows of an entry: its id, when it was made and the start of its
// corrected text on one line. Stored beside each entry, so that a long history is listed without
// reading or decoding the entries themselves; an entry is decoded whole only when it is opened.
struct HistoryEntrySummary {
    // A row never shows more of a text than this many characters; no row is that wide.
    static constexpr int previewCharacters = 240;

    QUuid id;
    std::int64_t createdOn = 0;
    // The corrected text's first characters with every line break as a space.
    QString preview;

    static HistoryEntrySummary of(const ResultHistoryModel &entry);

    bool operator==(const HistoryEntrySummary &) const = default;

    QByteArray encoded() const;
    // How every encoded summary of the entry with this id starts, so that the store can find
    // an entry's element by its id alone.
    static QByteArray encodedStart(const QUuid &id);
    // Nothing for bytes that are not a summary in this format.
    static std::optional<HistoryEntrySummary> decoded(const QByteArray &bytes);
};
