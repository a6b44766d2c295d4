#pragma once

#include <QString>

#include <optional>

// Guesses the language a text is written in.
class LanguageIdentifier {
public:
    virtual ~LanguageIdentifier() = default;

    // The dominant language as a BCP 47 code ("en", "tr", "zh", "zh-Hant"), or nothing when the
    // text gives no reliable answer.
    virtual std::optional<QString> dominantLanguage(const QString &text) const = 0;
};
