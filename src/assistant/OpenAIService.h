#pragma once

#include "assistant/OpenAIServiceProtocol.h"

#include <QByteArray>
#include <QMutex>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <chrono>
#include <expected>
#include <functional>
#include <optional>

// The one client of the hosted language model: one POST to <base URL>/responses per call, the
// HTTP status mapped to an OpenAIError, the body decoded into the answer. At most one request of
// its own is in flight: a new request aborts the previous one, whose caller receives `cancelled`.
//
// Calls may come from any thread that runs a Qt event loop; the exchange runs on the service's
// thread (the session's), and `done` is called exactly once, later, on the calling thread - also
// when the service or its session is destroyed while the request is running. (A call from another
// thread that the service is destroyed before it could start is dropped.)
class OpenAIService : public QObject, public OpenAIServiceProtocol {
    Q_OBJECT
public:
    static constexpr auto defaultBaseURL = "https://api.openai.com/v1";
    static constexpr auto defaultModelName = "gpt-4o-mini";
    static constexpr std::chrono::milliseconds defaultTransferTimeout{60000};

    // `session` must live on this object's thread; the service does not own it. `baseURL` is the
    // API base; requests go to it plus "/responses". `transferTimeout` is an inactivity limit.
    OpenAIService(const QString &apiKey, QNetworkAccessManager *session, const QUrl &baseURL = QUrl(QString::fromLatin1(defaultBaseURL)),
                  std::chrono::milliseconds transferTimeout = defaultTransferTimeout, QObject *parent = nullptr);
    ~OpenAIService() override;

    // The application's service: key and base URL from AppInfo ("OPENAI_API_KEY", "OPENAI_BASE_URL"),
    // its own session. Created on first use, which must be on the main thread.
    static OpenAIService &shared();

    QUrl endpoint() const { return m_endpoint; }
    // Whether there is a key to send; without one every request would be refused.
    bool hasKey() const { return !m_apiKey.isEmpty(); }
    QString defaultModel() const { return m_defaultModel; }

    void sendText(const QString &text, const QList<ChatMessage> &history, const QString &instructions,
                  std::function<void(TextOutcome)> done) override;
    void sendStructured(const QString &text, const QString &instructions, const OpenAITextFormat::Format &format,
                        std::function<void(StructuredOutcome)> done) override;

    // The endpoint for a base URL: the base with "/responses" appended to its path.
    static QUrl responsesEndpoint(const QUrl &baseURL);
    // https anywhere, plain http only to this computer (the bearer key must not travel in the clear).
    // Requests to an endpoint that is not usable fail with invalidURL and are never sent.
    static bool isUsableEndpoint(const QUrl &endpoint);

    // Trims, then drops a Markdown code fence around the text: the opening line (up to the first
    // line feed) and everything from the last "```" on.
    static QString stripCodeFence(const QString &text);

    // The error for a non-2xx status; `retryAfter` only matters for 429.
    static OpenAIError errorForStatus(int statusCode, std::optional<double> retryAfter);

    // A "Retry-After" value as seconds: a C-locale floating-point number spanning the whole value.
    static std::optional<double> parseRetryAfter(const QByteArray &value);

    // Nothing for a 2xx response, otherwise the error its status maps to. A reply without an HTTP
    // status is an unexpected response.
    static std::optional<OpenAIError> validateHTTPResponse(const QNetworkReply &reply);

    using BodyOutcome = std::expected<QByteArray, ServiceFailure>;

private:
    struct Exchange;

    QNetworkRequest makeRequest() const;
    OpenAIRequest makeRequestRecord(const QString &text, const QList<ChatMessage> &history, const QString &instructions,
                                    const std::optional<OpenAITextFormat> &format) const;
    // Writes the body and runs the exchange; `finish` receives the body or the failure on the
    // calling thread, after this call has returned.
    void send(const OpenAIRequest &record, std::function<void(BodyOutcome)> finish);
    // Supersedes the request in flight and starts this one as the current task.
    void performAsCurrentTask(const QByteArray &body, Exchange *exchange);
    static BodyOutcome outcomeOf(QNetworkReply &reply, const QString &apiKey);

    const QString m_apiKey;
    const QPointer<QNetworkAccessManager> m_session;
    const QUrl m_endpoint;
    const QString m_defaultModel;
    const std::chrono::milliseconds m_transferTimeout;
    const bool m_endpointUsable;

    QMutex m_taskLock; // taskLock: guards m_currentTask
    QPointer<QNetworkReply> m_currentTask; // currentTask: the request started last
};
