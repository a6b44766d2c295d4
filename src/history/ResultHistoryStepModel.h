#pragma once

#include "text/SpellCheckResult.h"

#include <QList>
#include <QString>

#include <expected>
#include <optional>

#include <nlohmann/json.hpp>

// One stage of a history entry: its text, the operation that produced it and, for checks,
// the issues that were recorded.
struct ResultHistoryStepModel {
    QString text;
    // The operation ("Orjinal", "Spell Check", a tool's name); also a key of the string table.
    QString process;
    // A detail of the operation (target language, style, tone); also a key of the string table.
    std::optional<QString> subProcess;
    std::optional<QList<SpellIssue>> issues;

    // The translated process, followed by " - " and the translated sub-process when there is one.
    QString displayTitle() const;

    bool operator==(const ResultHistoryStepModel &) const = default;

    // Keys text, process, subProcess, issues in that order; absent optional values are left out.
    nlohmann::ordered_json toJson() const;
    // Missing or null optional keys read as absent; anything else of the wrong type fails.
    static std::expected<ResultHistoryStepModel, QString> fromJson(const nlohmann::json &object);
};

size_t qHash(const ResultHistoryStepModel &step, size_t seed = 0) noexcept;
