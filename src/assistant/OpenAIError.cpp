/*
 * Builds error values, turns them into user-facing text and compares them. Each factory fixes the
 * case and fills at most one payload field, so the others keep their defaults (status 0, empty
 * text, no wait). The description and the comparison then switch on the case and read only the
 * field that belongs to it. describe() extends this to transport failures, which bring their own
 * text.
 */
#include "assistant/OpenAIError.h"

#include <cmath>
#include <cstdint>

namespace {

// Whole seconds toward zero, or nothing when the value has no such number (NaN, infinity, or a
// count beyond what a 64-bit integer holds), so that no conversion is ever undefined.
std::optional<std::int64_t> wholeSeconds(double seconds)
{
    if (!std::isfinite(seconds))
        return std::nullopt;
    const double truncated = std::trunc(seconds);
    constexpr double lowest = -9223372036854775808.0; // -2^63, exactly representable
    constexpr double beyondHighest = 9223372036854775808.0; // 2^63
    // The upper bound is exclusive because 2^63 - 1 has no exact double: the nearest one is 2^63,
    // which would overflow the cast. The lower bound fits exactly and is allowed.
    if (truncated < lowest || truncated >= beyondHighest)
        return std::nullopt;
    return static_cast<std::int64_t>(truncated);
}

} // namespace

// The wait is stored unchecked, even NaN or infinity; retryAfterSeconds() filters it on reading.
OpenAIError OpenAIError::rateLimited(std::optional<double> retryAfter)
{
    OpenAIError error(Case::rateLimited);
    error.m_retryAfter = retryAfter;
    return error;
}

OpenAIError OpenAIError::decodingFailed(const QString &description)
{
    OpenAIError error(Case::decodingFailed);
    error.m_text = description;
    return error;
}

OpenAIError OpenAIError::serverError(int statusCode)
{
    OpenAIError error(Case::serverError);
    error.m_statusCode = statusCode;
    return error;
}

OpenAIError OpenAIError::unknown(const QString &message)
{
    OpenAIError error(Case::unknown);
    error.m_text = message;
    return error;
}

OpenAIError OpenAIError::invalidURL()
{
    return OpenAIError(Case::invalidURL);
}

OpenAIError OpenAIError::invalidResponse()
{
    return OpenAIError(Case::invalidResponse);
}

OpenAIError OpenAIError::unauthorized()
{
    return OpenAIError(Case::unauthorized);
}

OpenAIError OpenAIError::cancelled()
{
    return OpenAIError(Case::cancelled);
}

std::optional<qint64> OpenAIError::retryAfterSeconds() const
{
    return m_retryAfter ? wholeSeconds(*m_retryAfter) : std::nullopt;
}

QString OpenAIError::errorDescription() const
{
    switch (m_case) {
    case Case::rateLimited:
        // A wait of 12.9 reads as "12 seconds"; a missing, NaN or infinite one falls through to
        // the text without a number.
        if (const auto seconds = retryAfterSeconds())
            return QStringLiteral("Rate limited by OpenAI. Retry after %1 seconds.").arg(*seconds);
        return QStringLiteral("Rate limited by OpenAI. Please try again shortly.");
    case Case::decodingFailed:
        return QStringLiteral("Failed to decode OpenAI response: ") + m_text;
    case Case::serverError:
        return QStringLiteral("OpenAI server error (status %1).").arg(m_statusCode);
    case Case::unknown:
        return QStringLiteral("An unknown error occurred: ") + m_text;
    case Case::invalidURL:
        return QStringLiteral("The OpenAI request URL was invalid.");
    case Case::invalidResponse:
        return QStringLiteral("The OpenAI server returned an unexpected response.");
    case Case::unauthorized:
        return QStringLiteral("The OpenAI API key is missing or invalid.");
    case Case::cancelled:
        return QStringLiteral("The request was cancelled.");
    }
    // With no default label above, compilers can warn when a new case lacks a text; listed cases
    // never get here.
    return QString();
}

bool OpenAIError::operator==(const OpenAIError &other) const
{
    if (m_case != other.m_case)
        return false;
    switch (m_case) {
    case Case::rateLimited:
        if (m_retryAfter.has_value() != other.m_retryAfter.has_value())
            return false;
        // Raw waits are compared, so 2.1 and 2.9 differ although both read as 2 seconds, and NaN
        // equals nothing, itself included.
        return !m_retryAfter || *m_retryAfter == *other.m_retryAfter;
    case Case::decodingFailed:
    case Case::unknown:
        return m_text == other.m_text;
    case Case::serverError:
        return m_statusCode == other.m_statusCode;
    case Case::invalidURL:
    case Case::invalidResponse:
    case Case::unauthorized:
    case Case::cancelled:
        return true;
    }
    return false;
}

QString describe(const ServiceFailure &failure)
{
    // get_if yields null for the other alternative, so the std::get below finds a TransportError.
    if (const auto *error = std::get_if<OpenAIError>(&failure))
        return error->errorDescription();
    return std::get<TransportError>(failure).description;
}
