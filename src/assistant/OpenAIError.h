#pragma once

#include <QNetworkReply>
#include <QString>

#include <optional>
#include <variant>

// The service's own errors, each with one fixed user-facing text.
class OpenAIError {
public:
    enum class Case {
        rateLimited,
        decodingFailed,
        serverError,
        unknown,
        invalidURL,
        invalidResponse,
        unauthorized,
        cancelled
    };

    static OpenAIError rateLimited(std::optional<double> retryAfter);
    static OpenAIError decodingFailed(const QString &description);
    static OpenAIError serverError(int statusCode);
    static OpenAIError unknown(const QString &message);
    static OpenAIError invalidURL();
    static OpenAIError invalidResponse();
    static OpenAIError unauthorized();
    static OpenAIError cancelled();

    Case kind() const { return m_case; }
    std::optional<double> retryAfter() const { return m_retryAfter; }
    // The wait as whole seconds toward zero; nothing when there is none or it is no usable number.
    std::optional<qint64> retryAfterSeconds() const;
    int statusCode() const { return m_statusCode; }
    QString payload() const { return m_text; }

    QString errorDescription() const;

    // Same case with equal payloads.
    bool operator==(const OpenAIError &other) const;

private:
    explicit OpenAIError(Case c)
        : m_case(c)
    {
    }
    Case m_case;
    std::optional<double> m_retryAfter;
    int m_statusCode = 0;
    QString m_text;
};

// A failure of the HTTP client itself (no connection, time-out, ...), passed through unchanged.
struct TransportError {
    QNetworkReply::NetworkError code = QNetworkReply::UnknownNetworkError;
    QString description;
    bool operator==(const TransportError &) const = default;
};

// What a service call can fail with.
using ServiceFailure = std::variant<OpenAIError, TransportError>;

// The user-facing description of any failure: errorDescription, or the transport's own text.
QString describe(const ServiceFailure &failure);
