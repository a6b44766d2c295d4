#pragma once

#include "platform/LanguageIdentifier.h"

#include <QList>

// Answers with a fixed language (or none) and remembers the texts it was asked about.
class FakeLanguageIdentifier final : public LanguageIdentifier {
public:
    explicit FakeLanguageIdentifier(std::optional<QString> answer = std::nullopt)
        : answer(std::move(answer))
    {
    }

    std::optional<QString> dominantLanguage(const QString &text) const override
    {
        asked.append(text);
        return answer;
    }

    std::optional<QString> answer;
    mutable QList<QString> asked;
};
