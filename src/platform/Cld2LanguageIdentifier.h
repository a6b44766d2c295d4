#pragma once

#include "platform/LanguageIdentifier.h"

// Language identification with the Compact Language Detector 2, for plain text.
class Cld2LanguageIdentifier final : public LanguageIdentifier {
public:
    std::optional<QString> dominantLanguage(const QString &text) const override;
};
