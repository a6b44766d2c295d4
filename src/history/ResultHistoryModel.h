#pragma once

#include "history/ResultHistoryStepModel.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUuid>

#include <cstdint>
#include <expected>

#include <nlohmann/json.hpp>

// One history entry: a checked text with every stage produced from it. Entries are matched by id.
struct ResultHistoryModel {
    QUuid id;
    // The text exactly as the user entered it.
    QString orjinal;
    QString corrected;
    QList<ResultHistoryStepModel> steps;
    // Whole seconds since 1970-01-01 00:00:00 UTC.
    std::int64_t createdOn = 0;

    // A new entry with a fresh random id, created now.
    static ResultHistoryModel created(const QString &orjinal, const QString &corrected,
                                      const QList<ResultHistoryStepModel> &steps);

    bool operator==(const ResultHistoryModel &) const = default;

    // The words the entry is found by in a search: its original and corrected text and the text of
    // every step, each distinct text once, one per line.
    QString searchText() const;

    // The id as stored: canonical upper-case UUID text without braces.
    QString idText() const;

    // Keys id (upper-case canonical UUID text), orjinal, corrected, steps, createdOn in that order.
    nlohmann::ordered_json toJson() const;
    static std::expected<ResultHistoryModel, QString> fromJson(const nlohmann::json &object);

    // The stored form: the UTF-8 text of the JSON object, compact.
    QByteArray encoded() const;
    // Fails on malformed JSON, a missing required key or a value of the wrong type.
    static std::expected<ResultHistoryModel, QString> decoded(const QByteArray &blob);
};

size_t qHash(const ResultHistoryModel &entry, size_t seed = 0) noexcept;
