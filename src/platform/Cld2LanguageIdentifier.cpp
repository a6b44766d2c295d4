#include "platform/Cld2LanguageIdentifier.h"

#include <QByteArray>

// The detector's header uses printf-family declarations without including them itself.
#include <cstdio>
#include <compact_lang_det.h>
#include <encodings.h>

#include <climits>

namespace {

// CLD2 still answers with a few withdrawn ISO 639 codes; voices are tagged with the current ones.
QString currentCode(const QString &code)
{
    if (code == QLatin1String("iw"))
        return QStringLiteral("he");
    if (code == QLatin1String("jw"))
        return QStringLiteral("jv");
    if (code == QLatin1String("no"))
        return QStringLiteral("nb");
    return code;
}

} // namespace

std::optional<QString> Cld2LanguageIdentifier::dominantLanguage(const QString &text) const
{
    const QByteArray utf8 = text.toUtf8();
    if (utf8.isEmpty() || utf8.size() > INT_MAX)
        return std::nullopt;

    const CLD2::CLDHints hints{nullptr, nullptr, CLD2::UNKNOWN_ENCODING, CLD2::UNKNOWN_LANGUAGE};
    CLD2::Language top3[3];
    int percent3[3];
    double scores3[3];
    int textBytes = 0;
    bool reliable = false;
    int validPrefixBytes = 0;
    const CLD2::Language language = CLD2::ExtDetectLanguageSummaryCheckUTF8(
        utf8.constData(), static_cast<int>(utf8.size()), /*is_plain_text=*/true, &hints, /*flags=*/0, top3, percent3,
        scores3, /*resultchunkvector=*/nullptr, &textBytes, &reliable, &validPrefixBytes);

    if (!reliable || language == CLD2::UNKNOWN_LANGUAGE || language == CLD2::TG_UNKNOWN_LANGUAGE)
        return std::nullopt;
    const char *code = CLD2::LanguageCode(language);
    if (code == nullptr || *code == '\0')
        return std::nullopt;
    return currentCode(QString::fromLatin1(code));
}
