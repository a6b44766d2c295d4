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
// HTTP status mapped to an OpenAIError, the body decoded into the answer. The answer is asked for
// as a stream of events (read by ResponseEventStream), whose text is passed on as it arrives and
// whose completed response is read as a whole body is; a server that answers with a plain JSON
// body instead is read as before. At most one request of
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
    // No answer needs more; a longer body is refused as undecodable instead of being held.
    static constexpr qint64 maxBodyBytes = qint64(16) * 1024 * 1024;

    // What a request is made with: the key, the API base (requests go to it plus "/responses") and
    // the model.
    struct Configuration {
        QString apiKey;
        QUrl baseURL = QUrl(QString::fromLatin1(defaultBaseURL));
        QString model = QString::fromLatin1(defaultModelName);
        bool operator==(const Configuration &) const = default;
    };

    // `session` must live on this object's thread; the service does not own it. `baseURL` is the
    // API base; requests go to it plus "/responses". `transferTimeout` is an inactivity limit.
    OpenAIService(const QString &apiKey, QNetworkAccessManager *session,
                  const QUrl &baseURL = QUrl(QString::fromLatin1(defaultBaseURL)),
                  std::chrono::milliseconds transferTimeout = defaultTransferTimeout, QObject *parent = nullptr);
    OpenAIService(const Configuration &configuration, QNetworkAccessManager *session,
                  std::chrono::milliseconds transferTimeout = defaultTransferTimeout, QObject *parent = nullptr);
    ~OpenAIService() override;

    // Takes effect for the next request; a request already running keeps what it started with.
    void setConfiguration(const Configuration &configuration);
    Configuration configuration() const;

    QUrl endpoint() const;
    QString defaultModel() const;

    void sendText(const QString &text, const QList<ChatMessage> &history, const QString &instructions,
                  std::function<void(TextOutcome)> done, Arriving arriving = {}) override;
    void sendStructured(const QString &text, const QString &instructions, const OpenAITextFormat::Format &format,
                        std::function<void(StructuredOutcome)> done, Arriving arriving = {}) override;
    void cancelCurrentTask() override;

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
    // The configuration one request was started with.
    struct Snapshot {
        QString apiKey;
        QUrl endpoint;
        QString model;
        bool endpointUsable = false;
    };

    Snapshot snapshot() const;
    QNetworkRequest makeRequest(const Snapshot &settings) const;
    static OpenAIRequest makeRequestRecord(const Snapshot &settings, const QString &text,
                                           const QList<ChatMessage> &history, const QString &instructions,
                                           const std::optional<OpenAITextFormat> &format);
    // Writes the body and runs the exchange; `finish` receives the body or the failure on the
    // calling thread, after this call has returned, and `arriving` before it each piece of the
    // answer's text as it streams in.
    void send(const Snapshot &settings, const OpenAIRequest &record, std::function<void(BodyOutcome)> finish,
              Arriving arriving);
    // Aborts the request in flight so that its caller receives `cancelled`.
    void abortCurrentTask();
    // Supersedes the request in flight and starts this one as the current task.
    void performAsCurrentTask(const Snapshot &settings, const QByteArray &body, Exchange *exchange);
    static BodyOutcome outcomeOf(QNetworkReply &reply, QByteArray body, const QString &apiKey);

    const QPointer<QNetworkAccessManager> m_session;
    const std::chrono::milliseconds m_transferTimeout;

    mutable QMutex m_configurationLock; // guards m_configuration
    Configuration m_configuration;

    QMutex m_taskLock; // taskLock: guards m_currentTask
    QPointer<QNetworkReply> m_currentTask; // currentTask: the request started last
};
