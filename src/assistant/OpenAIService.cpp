#include "assistant/OpenAIService.h"
#include "platform/LogCategories.h"

#include "assistant/ResponseEventStream.h"
#include "assistant/StreamedStringField.h"

#include "platform/AppInfo.h"

#include <QHostAddress>
#include <QMetaObject>
#include <QMutexLocker>
#include <QThread>

#include <atomic>
#include <memory>
#include <clocale>
#include <cstdlib>
#include <locale.h>
#include <string_view>

namespace {

// Marks a reply that a newer request aborted, so its abort reads as `cancelled` and not as a time-out.
constexpr const char *supersededProperty = "quelmarkSuperseded";
// Marks a reply whose body outgrew the cap and was aborted for it.
constexpr const char *oversizedProperty = "quelmarkOversized";

bool hasSuccessStatus(const QNetworkReply &reply)
{
    const int code = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return code >= 200 && code <= 299;
}

void refuseOversized(QNetworkReply *reply)
{
    reply->setProperty(oversizedProperty, true);
    reply->abort();
}

// Qt turns a complete non-2xx answer into a reply error as well (400 -> ProtocolInvalidOperationError,
// 404 -> ContentNotFoundError, ...); such an error only restates the status, which is mapped on its
// own. A 407 comes with Qt's proxy-authentication error even when no proxy is involved; with a
// status line read, it too is an answer of the server. Connection and proxy failures without a
// status, and any failure of a 2xx answer, are transport errors.
bool isStatusRestatement(const QNetworkReply &reply)
{
    const bool contentError = reply.error() >= QNetworkReply::ContentAccessDenied
        || reply.error() == QNetworkReply::ProxyAuthenticationRequiredError;
    if (!contentError)
        return false;
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        return false;
    const int code = status.toInt();
    return code < 200 || code > 299;
}

// A key that would break the header line (or add headers of its own) is never sent.
bool fitsInHeader(const QByteArray &key)
{
    return !key.contains('\r') && !key.contains('\n') && !key.contains('\0');
}

QString withoutKey(QString text, const QString &apiKey)
{
    if (!apiKey.isEmpty())
        text.replace(apiKey, QStringLiteral("***"));
    return text;
}

} // namespace

// One call's way back to its caller: lives on the calling thread and hands the outcome over exactly
// once, through that thread's event loop, then deletes itself.
struct OpenAIService::Exchange : QObject {
    Exchange(std::function<void(BodyOutcome)> finish, Arriving arriving)
        : finish(std::move(finish))
        , arriving(std::move(arriving))
    {
    }

    // A piece of the answer, handed over in order before the outcome and never after it.
    void pass(const QString &added)
    {
        if (!arriving || delivered)
            return;
        QMetaObject::invokeMethod(
            this,
            [this, added] {
                if (!finished)
                    arriving(added);
            },
            Qt::QueuedConnection);
    }

    void deliver(const BodyOutcome &outcome)
    {
        if (delivered.exchange(true))
            return;
        QMetaObject::invokeMethod(
            this,
            [this, outcome] {
                finished = true;
                if (finish)
                    finish(outcome);
                deleteLater();
            },
            Qt::QueuedConnection);
    }

    std::function<void(BodyOutcome)> finish;
    Arriving arriving;
    std::atomic_bool delivered{false};
    bool finished = false; // on the calling thread: the outcome has been handed over
};

OpenAIService::OpenAIService(const QString &apiKey, QNetworkAccessManager *session, const QUrl &baseURL,
                             std::chrono::milliseconds transferTimeout, QObject *parent)
    : OpenAIService(Configuration{apiKey, baseURL}, session, transferTimeout, parent)
{
}

OpenAIService::OpenAIService(const Configuration &configuration, QNetworkAccessManager *session,
                             std::chrono::milliseconds transferTimeout, QObject *parent)
    : QObject(parent)
    , m_session(session)
    , m_transferTimeout(transferTimeout)
{
    setConfiguration(configuration);
}

void OpenAIService::setConfiguration(const Configuration &configuration)
{
    if (!isUsableEndpoint(responsesEndpoint(configuration.baseURL)))
        qCInfo(lcAssistant).noquote()
            << "OpenAIService: the API base URL" << configuration.baseURL.toString(QUrl::RemoveUserInfo)
            << "is not usable (an https URL is needed; plain http only on this computer); every request will fail";
    QMutexLocker locker(&m_configurationLock);
    m_configuration = configuration;
    if (m_configuration.model.isEmpty())
        m_configuration.model = QString::fromLatin1(defaultModelName);
}

OpenAIService::Configuration OpenAIService::configuration() const
{
    QMutexLocker locker(&m_configurationLock);
    return m_configuration;
}

OpenAIService::Snapshot OpenAIService::snapshot() const
{
    const Configuration current = configuration();
    const QUrl endpoint = responsesEndpoint(current.baseURL);
    return Snapshot{current.apiKey, endpoint, current.model, isUsableEndpoint(endpoint)};
}

QUrl OpenAIService::endpoint() const
{
    return responsesEndpoint(configuration().baseURL);
}

QString OpenAIService::defaultModel() const
{
    return configuration().model;
}

bool OpenAIService::isUsableEndpoint(const QUrl &endpoint)
{
    if (!endpoint.isValid() || endpoint.host().isEmpty())
        return false;
    const QString scheme = endpoint.scheme().toLower();
    if (scheme == u"https")
        return true;
    // The key travels in the clear over http, so only a server on this computer may be reached that way.
    if (scheme != u"http")
        return false;
    const QString host = endpoint.host().toLower();
    return host == u"localhost" || QHostAddress(host).isLoopback();
}

// In-flight exchanges never refer back to the service, so they simply run to their end.
OpenAIService::~OpenAIService() = default;

QUrl OpenAIService::responsesEndpoint(const QUrl &baseURL)
{
    QUrl endpoint = baseURL;
    QString path = endpoint.path();
    while (path.endsWith(u'/'))
        path.chop(1);
    endpoint.setPath(path + QStringLiteral("/responses"));
    return endpoint;
}

QNetworkRequest OpenAIService::makeRequest(const Snapshot &settings) const
{
    QNetworkRequest request(settings.endpoint);
    request.setRawHeader("Authorization", "Bearer " + settings.apiKey.toUtf8());
    request.setRawHeader("Content-Type", "application/json");
    request.setTransferTimeout(static_cast<int>(m_transferTimeout.count()));
    // A redirect is answered like any other unexpected status; the key never follows it elsewhere.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    return request;
}

OpenAIRequest OpenAIService::makeRequestRecord(const Snapshot &settings, const QString &text,
                                               const QList<ChatMessage> &history, const QString &instructions,
                                               const std::optional<OpenAITextFormat> &format)
{
    OpenAIRequest record;
    record.model = settings.model;
    for (const auto &message : history)
        record.input.append(OpenAIInputItem{message.role, {OpenAIContentPart{message.content}}});
    record.input.append(OpenAIInputItem{ChatRole::user, {OpenAIContentPart{text}}});
    record.instructions = instructions;
    record.stream = true;
    record.text = format;
    return record;
}

namespace {

// The answer text of a response body, or why there is none.
OpenAIServiceProtocol::TextOutcome answerText(const OpenAIService::BodyOutcome &body)
{
    if (!body)
        return std::unexpected(body.error());
    auto response = OpenAIResponse::fromJsonBytes(*body);
    if (!response)
        return std::unexpected(OpenAIError::decodingFailed(response.error()));
    return response->outputText();
}

} // namespace

void OpenAIService::sendText(const QString &text, const QList<ChatMessage> &history, const QString &instructions,
                             std::function<void(TextOutcome)> done, Arriving arriving)
{
    const Snapshot settings = snapshot();
    send(
        settings, makeRequestRecord(settings, text, history, instructions, std::nullopt),
        [done = std::move(done)](BodyOutcome body) {
            if (done)
                done(answerText(body));
        },
        std::move(arriving));
}

void OpenAIService::sendStructured(const QString &text, const QString &instructions,
                                   const OpenAITextFormat::Format &format, std::function<void(StructuredOutcome)> done,
                                   Arriving arriving)
{
    const Snapshot settings = snapshot();
    // What arrives of a check is its JSON; the caller is shown the corrected text growing in it.
    Arriving corrected;
    if (arriving) {
        corrected = [field = std::make_shared<StreamedStringField>(QStringLiteral("corrected")),
                     arriving = std::move(arriving)](const QString &added) {
            const qsizetype before = field->value().size();
            if (field->feed(added))
                arriving(field->value().sliced(before));
        };
    }
    send(
        settings, makeRequestRecord(settings, text, {}, instructions, OpenAITextFormat{format}),
        [done = std::move(done)](BodyOutcome body) {
            if (!done)
                return;
            const TextOutcome text = answerText(body);
            if (!text)
                return done(std::unexpected(text.error()));
            const QByteArray answer = stripCodeFence(*text).toUtf8();
            auto result = SpellCheckResult::fromJsonText(
                std::string_view(answer.constData(), static_cast<std::size_t>(answer.size())));
            if (!result)
                return done(std::unexpected(OpenAIError::decodingFailed(result.error())));
            done(std::move(*result));
        },
        std::move(corrected));
}

void OpenAIService::send(const Snapshot &settings, const OpenAIRequest &record, std::function<void(BodyOutcome)> finish,
                         Arriving arriving)
{
    auto *exchange = new Exchange(std::move(finish), std::move(arriving));
    QByteArray body;
    try {
        body = record.toJsonBytes();
    } catch (const std::exception &error) {
        exchange->deliver(std::unexpected(OpenAIError::unknown(QString::fromUtf8(error.what()))));
        return;
    }
    if (!settings.endpointUsable) {
        exchange->deliver(std::unexpected(OpenAIError::invalidURL()));
        return;
    }
    if (!fitsInHeader(settings.apiKey.toUtf8())) {
        exchange->deliver(std::unexpected(OpenAIError::unauthorized()));
        return;
    }
    if (QThread::currentThread() == thread()) {
        performAsCurrentTask(settings, body, exchange);
        return;
    }
    QMetaObject::invokeMethod(
        this, [this, settings, body, exchange] { performAsCurrentTask(settings, body, exchange); },
        Qt::QueuedConnection);
}

void OpenAIService::cancelCurrentTask()
{
    if (QThread::currentThread() == thread()) {
        abortCurrentTask();
        return;
    }
    QMetaObject::invokeMethod(
        this, [this] { abortCurrentTask(); }, Qt::QueuedConnection);
}

void OpenAIService::abortCurrentTask()
{
    QMutexLocker locker(&m_taskLock);
    if (m_currentTask && !m_currentTask->isFinished()) {
        m_currentTask->setProperty(supersededProperty, true);
        m_currentTask->abort(); // finishes the reply; its outcome is only queued, never delivered here
    }
}

void OpenAIService::performAsCurrentTask(const Snapshot &settings, const QByteArray &body, Exchange *exchange)
{
    abortCurrentTask();

    if (!m_session) {
        exchange->deliver(std::unexpected(OpenAIError::unknown(QStringLiteral("No result produced"))));
        return;
    }

    QNetworkReply *reply = m_session->post(makeRequest(settings), body);

    // A reply destroyed before it finished (its session went away) produced no outcome.
    auto lostConnection = std::make_shared<QMetaObject::Connection>();
    *lostConnection = connect(reply, &QObject::destroyed, [exchange] {
        exchange->deliver(std::unexpected(OpenAIError::unknown(QStringLiteral("No result produced"))));
    });
    // The body is taken as it arrives and refused once it passes the cap (at once when its
    // announced length does), so a runaway answer never fills the memory.
    // The body of any other status is never used, so it is dropped as it comes.
    // An event stream is read as it arrives (only its size is counted); any other body is kept whole.
    auto received = std::make_shared<QByteArray>();
    auto streamed = std::make_shared<qint64>(0);
    auto stream = std::make_shared<std::optional<ResponseEventStream>>();
    connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, stream] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (hasSuccessStatus(*reply) && length.isValid() && length.toLongLong() > maxBodyBytes)
            refuseOversized(reply);
        if (hasSuccessStatus(*reply) && !*stream
            && reply->header(QNetworkRequest::ContentTypeHeader).toString().startsWith(u"text/event-stream"))
            stream->emplace();
    });
    const auto take = [exchange, received, streamed, stream](QNetworkReply *reply, const QByteArray &arrived) {
        if (!*stream) {
            received->append(arrived);
        } else {
            *streamed += arrived.size();
            const qsizetype before = (*stream)->text().size();
            if ((*stream)->feed(arrived))
                exchange->pass((*stream)->text().sliced(before));
        }
        if (received->size() > maxBodyBytes || *streamed > maxBodyBytes)
            refuseOversized(reply);
    };
    connect(reply, &QNetworkReply::readyRead, reply, [reply, take] {
        const QByteArray arrived = reply->readAll();
        if (!hasSuccessStatus(*reply) || reply->property(oversizedProperty).toBool())
            return;
        take(reply, arrived);
    });
    connect(reply, &QNetworkReply::finished, reply,
            [reply, exchange, lostConnection, received, stream, take, apiKey = settings.apiKey] {
                QObject::disconnect(*lostConnection);
                if (!reply->property(oversizedProperty).toBool() && hasSuccessStatus(*reply))
                    take(reply, reply->readAll());
                BodyOutcome outcome = outcomeOf(*reply, std::move(*received), apiKey);
                // A stream that arrived in full holds the answer, or the failure, in its events.
                if (outcome && *stream)
                    outcome = (*stream)->finish();
                exchange->deliver(outcome);
                reply->deleteLater();
            });

    QMutexLocker locker(&m_taskLock);
    m_currentTask = reply;
}

OpenAIService::BodyOutcome OpenAIService::outcomeOf(QNetworkReply &reply, QByteArray body, const QString &apiKey)
{
    const auto error = reply.error();
    if (error == QNetworkReply::OperationCanceledError && reply.property(supersededProperty).toBool())
        return std::unexpected(OpenAIError::cancelled());
    if (reply.property(oversizedProperty).toBool() || body.size() > maxBodyBytes)
        return std::unexpected(
            OpenAIError::decodingFailed(QStringLiteral("the answer is larger than %1 MiB").arg(maxBodyBytes >> 20)));
    // Qt ends a reply that exceeded its transfer time-out with the same error as an abort ("Operation
    // canceled"). Only the service aborts its replies, and it marks those, so this is the time-out.
    if (error == QNetworkReply::OperationCanceledError)
        return std::unexpected(
            TransportError{QNetworkReply::TimeoutError, QStringLiteral("The network operation timed out.")});
    if (error != QNetworkReply::NoError && !isStatusRestatement(reply))
        return std::unexpected(TransportError{error, withoutKey(reply.errorString(), apiKey)});
    if (auto failure = validateHTTPResponse(reply))
        return std::unexpected(*failure);
    return body;
}

std::optional<OpenAIError> OpenAIService::validateHTTPResponse(const QNetworkReply &reply)
{
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        return OpenAIError::invalidResponse();
    const int code = status.toInt();
    if (code >= 200 && code <= 299)
        return std::nullopt;
    std::optional<double> retryAfter;
    if (reply.hasRawHeader("Retry-After"))
        retryAfter = parseRetryAfter(reply.rawHeader("Retry-After"));
    return errorForStatus(code, retryAfter);
}

OpenAIError OpenAIService::errorForStatus(int statusCode, std::optional<double> retryAfter)
{
    switch (statusCode) {
    case 400:
    case 404:
    case 422:
        return OpenAIError::serverError(statusCode);
    case 401:
    case 403:
        return OpenAIError::unauthorized();
    case 429:
        return OpenAIError::rateLimited(retryAfter);
    default:
        if (statusCode >= 500 && statusCode <= 599)
            return OpenAIError::serverError(statusCode);
        return OpenAIError::unknown(QStringLiteral("Unexpected status code %1").arg(statusCode));
    }
}

std::optional<double> OpenAIService::parseRetryAfter(const QByteArray &value)
{
    // strtod's own syntax (sign, decimal or hexadecimal, "inf", "nan"), read in the C locale whatever
    // the process locale is. strtod would skip leading white space; a value starting with it is refused.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    if (value.isEmpty() || std::string_view(" \t\n\v\f\r").find(value.front()) != std::string_view::npos)
        return std::nullopt;
    const char *begin = value.constData(); // QByteArray data is always NUL-terminated
    char *stop = nullptr;
    const double number = strtod_l(begin, &stop, cLocale);
    if (stop != begin + value.size())
        return std::nullopt;
    return number;
}

QString OpenAIService::stripCodeFence(const QString &text)
{
    QString stripped = text.trimmed();
    if (!stripped.startsWith(QStringLiteral("```")))
        return stripped;
    const qsizetype lineFeed = stripped.indexOf(u'\n');
    if (lineFeed >= 0)
        stripped.remove(0, lineFeed + 1);
    const qsizetype closing = stripped.lastIndexOf(QStringLiteral("```"));
    if (closing >= 0)
        stripped.truncate(closing);
    return stripped.trimmed();
}
