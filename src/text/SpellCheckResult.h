#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <expected>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

// One proposed change of a checked text: which substring, which appearance of it,
// what it should become, and why.
struct SpellIssue {
    enum class Kind { spelling, capitalization, punctuation, grammar, wordChoice, clarity };

    QString original;
    QString replacement;
    std::int64_t occurrence = 0;
    Kind type = Kind::grammar;
    QString explanation;

    // original + "#" + occurrence + "#" + replacement; nothing escaped.
    QString id() const;

    // The range [start, end) of the caller's text this issue refers to, or nothing.
    // Appearances of `original` are counted without overlap, exactly (case, diacritics, no
    // locale) but with canonically equivalent sequences equal, and never split a
    // user-perceived character; see CanonicalTextSearch for how such a candidate is skipped.
    struct Range {
        qsizetype start = 0;
        qsizetype end = 0;
        bool operator==(const Range &) const = default;
    };
    std::optional<Range> locate(QStringView text) const;

    // The text with the located range replaced; nothing when the issue cannot be located.
    std::optional<QString> appliedTo(const QString &text) const;

    bool operator==(const SpellIssue &) const = default;

    static QList<Kind> allKinds();
    static QString rawValue(Kind kind);
    // Any string that is not one of the six raw values reads as grammar.
    static Kind kindFromRawValue(const QString &raw);
    // The untranslated title key ("WORD CHOICE") and its translation through the string table.
    static QString displayTitleKey(Kind kind);
    static QString displayTitle(Kind kind);
    static QString iconName(Kind kind);

    // Written with keys original, replacement, occurrence, type, explanation, in that order.
    nlohmann::ordered_json toJson() const;
    // A missing key, a null or a value of another type fails with a description.
    static std::expected<SpellIssue, QString> fromJson(const nlohmann::json &object);
};

size_t qHash(const SpellIssue &issue, size_t seed = 0) noexcept;

// A decoded check answer: the text's language, the fully corrected text and the issues in answer order.
struct SpellCheckResult {
    QString language;
    QString corrected;
    QList<SpellIssue> issues;

    bool operator==(const SpellCheckResult &) const = default;

    // Written with keys language, corrected, issues, in that order.
    nlohmann::ordered_json toJson() const;
    // One bad issue fails the whole answer.
    static std::expected<SpellCheckResult, QString> fromJson(const nlohmann::json &object);
    // Parses UTF-8 JSON text; invalid JSON or UTF-8 fails with the parser's description.
    static std::expected<SpellCheckResult, QString> fromJsonText(std::string_view utf8);
};
