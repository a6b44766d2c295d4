#include "checking/AssistantFailure.h"

#include <QCoreApplication>

namespace {

QString translated(const char *text)
{
    return QCoreApplication::translate("AssistantFailure", text);
}

QString messageFor(const OpenAIError &error)
{
    switch (error.kind()) {
    case OpenAIError::Case::rateLimited:
        if (const auto seconds = error.retryAfterSeconds())
            return translated(QT_TRANSLATE_NOOP("AssistantFailure", "Rate limited by OpenAI. Retry after %1 seconds."))
                .arg(*seconds);
        return translated(QT_TRANSLATE_NOOP("AssistantFailure", "Rate limited by OpenAI. Please try again shortly."));
    case OpenAIError::Case::decodingFailed:
        return translated(QT_TRANSLATE_NOOP("AssistantFailure", "Failed to decode OpenAI response: "))
            + error.payload();
    case OpenAIError::Case::serverError:
        return translated(QT_TRANSLATE_NOOP("AssistantFailure", "OpenAI server error (status %1)."))
            .arg(error.statusCode());
    case OpenAIError::Case::unknown:
        return translated(QT_TRANSLATE_NOOP("AssistantFailure", "An unknown error occurred: ")) + error.payload();
    case OpenAIError::Case::invalidURL:
        return translated(QT_TRANSLATE_NOOP("AssistantFailure", "The OpenAI request URL was invalid."));
    case OpenAIError::Case::invalidResponse:
        return translated(QT_TRANSLATE_NOOP("AssistantFailure", "The OpenAI server returned an unexpected response."));
    case OpenAIError::Case::unauthorized:
        return translated(QT_TRANSLATE_NOOP("AssistantFailure", "The OpenAI API key is missing or invalid."));
    case OpenAIError::Case::cancelled:
        return translated(QT_TRANSLATE_NOOP("AssistantFailure", "The request was cancelled."));
    }
    return error.errorDescription();
}

// The HTTP client's own texts are technical and untranslated; the window gets a plain sentence.
QString messageFor(const TransportError &error)
{
    if (error.code == QNetworkReply::TimeoutError)
        return translated(
            QT_TRANSLATE_NOOP("AssistantFailure", "The service did not answer in time. Please try again."));
    return translated(QT_TRANSLATE_NOOP(
        "AssistantFailure", "The connection to the service failed. Check your internet connection and try again."));
}

} // namespace

AssistantFailure AssistantFailure::from(const ServiceFailure &failure)
{
    AssistantFailure result;
    result.logDescription = describe(failure);
    if (const auto *error = std::get_if<OpenAIError>(&failure)) {
        result.message = messageFor(*error);
        result.concernsSettings
            = error->kind() == OpenAIError::Case::unauthorized || error->kind() == OpenAIError::Case::invalidURL;
        result.isCancellation = error->kind() == OpenAIError::Case::cancelled;
    } else {
        result.message = messageFor(std::get<TransportError>(failure));
    }
    return result;
}

AssistantFailure AssistantFailure::emptyAnswer()
{
    AssistantFailure result;
    result.message = translated(
        QT_TRANSLATE_NOOP("AssistantFailure", "The answer came back empty, so nothing was saved. Please try again."));
    result.logDescription = QStringLiteral("The answer was empty.");
    return result;
}

bool AssistantFailure::asksAgainPlainly(const ServiceFailure &failure)
{
    const auto *error = std::get_if<OpenAIError>(&failure);
    if (!error)
        return true;
    switch (error->kind()) {
    case OpenAIError::Case::unauthorized:
    case OpenAIError::Case::rateLimited:
    case OpenAIError::Case::cancelled:
        return false;
    default:
        return true;
    }
}
