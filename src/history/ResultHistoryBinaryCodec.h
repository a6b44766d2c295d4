#pragma once

#include "history/ResultHistoryModel.h"

#include <QByteArray>

#include <optional>

// A compact binary form of an entry, stored beside its JSON form so that a long history loads
// several times faster than parsing JSON. The JSON form stays the record; this one is only a
// faster way to read the same value, and anything unexpected in it reads as nothing.
class ResultHistoryBinaryCodec {
public:
    static QByteArray encode(const ResultHistoryModel &entry);
    static std::optional<ResultHistoryModel> decode(const QByteArray &bytes);
};
