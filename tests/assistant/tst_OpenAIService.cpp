#include "assistant/OpenAIService.h"

#include "StandInResponsesServer.h"

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>

using namespace std::chrono_literals;
using json = nlohmann::json;

Q_DECLARE_METATYPE(StandInAnswer)

namespace {

const QString spellCheckerInstructions = QStringLiteral("Check the text.");

// What one call delivered, and how: `calls` counts callbacks, `synchronous` records a callback
// that ran inside the send call itself.
template <typename Outcome> struct Delivery {
    std::atomic_int calls = 0; // written last, so a caller on another thread sees the rest
    bool synchronous = false;
    std::optional<Outcome> outcome;
    QThread *thread = nullptr;
};

template <typename Outcome>
std::function<void(Outcome)> recordInto(const std::shared_ptr<Delivery<Outcome>> &delivery, const bool &inCall)
{
    return [delivery, &inCall](Outcome outcome) {
        delivery->synchronous = delivery->synchronous || inCall;
        delivery->outcome = std::move(outcome);
        delivery->thread = QThread::currentThread();
        ++delivery->calls;
    };
}

QString failureText(const ServiceFailure &failure)
{
    return describe(failure);
}

std::optional<OpenAIError> openAIError(const ServiceFailure &failure)
{
    if (const auto *error = std::get_if<OpenAIError>(&failure))
        return *error;
    return std::nullopt;
}

// Runs the event loop until `done`, without the pauses QTest::qWaitFor makes between its turns:
// a stand-in that drips one byte per turn would take minutes with those.
bool spinUntil(const std::function<bool()> &done, int timeoutMs = 10000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    return done();
}

// What a streamed call handed back: the pieces, and the outcome with the pieces that came before it.
template <typename Outcome> struct Streamed {
    QString arrived;
    QString arrivedBeforeTheEnd;
    bool pieceAfterTheEnd = false;
    std::optional<Outcome> outcome;
};

template <typename Outcome> std::function<void(Outcome)> outcomeInto(const std::shared_ptr<Streamed<Outcome>> &streamed)
{
    return [streamed](Outcome outcome) {
        streamed->outcome = std::move(outcome);
        streamed->arrivedBeforeTheEnd = streamed->arrived;
    };
}

template <typename Outcome>
OpenAIServiceProtocol::Arriving piecesInto(const std::shared_ptr<Streamed<Outcome>> &streamed)
{
    return [streamed](const QString &added) {
        streamed->pieceAfterTheEnd = streamed->pieceAfterTheEnd || streamed->outcome.has_value();
        streamed->arrived += added;
    };
}

QByteArray checkAnswer()
{
    return R"({"language":"en","corrected":"Hello world","issues":[{"original":"Helo","replacement":"Hello","occurrence":1,"type":"spelling","explanation":"Spelling."}]})";
}

std::vector<std::string> keysOf(const nlohmann::ordered_json &object)
{
    std::vector<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it)
        keys.push_back(it.key());
    return keys;
}

} // namespace

class OpenAIServiceTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void structuredRequestOnTheWire();
    void plainRequestHasNoFormat();
    void keyIsSentUntrimmed_data();
    void keyIsSentUntrimmed();
    void keyThatWouldBreakTheHeaderIsNeverSent();
    void historyGoesAheadOfTheText();
    void endpointFromBaseURL_data();
    void endpointFromBaseURL();
    void unusableBaseURLFailsWithoutSending();
    void newConfigurationAppliesToTheNextRequest();

    void statusMapping_data();
    void statusMapping();
    void retryAfterOnTheWire_data();
    void retryAfterOnTheWire();
    void parseRetryAfter_data();
    void parseRetryAfter();

    void newRequestCancelsTheOneInFlight();
    void requestAfterAFinishedOneCancelsNothing();
    void stalledExchangeTimesOut();
    void transportFailures_data();
    void transportFailures();
    void transportErrorTextNeverShowsTheKey();
    void faultyServers_data();
    void faultyServers();

    void plainAnswers_data();
    void plainAnswers();
    void structuredAnswers_data();
    void structuredAnswers();
    void stripCodeFence_data();
    void stripCodeFence();

    void streamedAnswers_data();
    void streamedAnswers();
    void streamedCheckShowsItsCorrectedText();
    void cancelMidStream();

    void answerArrivesAfterTheServiceIsGone();
    void sessionDestroyedMidFlightStillAnswersOnce();
    void callerOnAnotherThreadIsAnsweredThere();

private:
    std::unique_ptr<OpenAIService> makeService(const QString &key, std::chrono::milliseconds timeout = 5s);
    OpenAIServiceProtocol::TextOutcome sendText(OpenAIService &service,
                                                const QString &text = QStringLiteral("Helo world"));
    OpenAIServiceProtocol::StructuredOutcome sendStructured(OpenAIService &service,
                                                            const QString &text = QStringLiteral("Helo world"));

    std::unique_ptr<QNetworkAccessManager> m_session;
    std::unique_ptr<StandInResponsesServer> m_server;
    bool m_inCall = false;
};

void OpenAIServiceTest::init()
{
    m_session = std::make_unique<QNetworkAccessManager>();
    m_server = std::make_unique<StandInResponsesServer>();
}

void OpenAIServiceTest::cleanup()
{
    m_server.reset();
    m_session.reset();
}

std::unique_ptr<OpenAIService> OpenAIServiceTest::makeService(const QString &key, std::chrono::milliseconds timeout)
{
    return std::make_unique<OpenAIService>(key, m_session.get(), m_server->baseURL(), timeout);
}

OpenAIServiceProtocol::TextOutcome OpenAIServiceTest::sendText(OpenAIService &service, const QString &text)
{
    auto delivery = std::make_shared<Delivery<OpenAIServiceProtocol::TextOutcome>>();
    m_inCall = true;
    service.sendText(text, {}, spellCheckerInstructions, recordInto(delivery, m_inCall));
    m_inCall = false;
    if (!QTest::qWaitFor([&] { return delivery->calls > 0; }, 10000))
        qFatal("sendText never called back");
    if (delivery->synchronous)
        qFatal("sendText called back before returning");
    return *delivery->outcome;
}

OpenAIServiceProtocol::StructuredOutcome OpenAIServiceTest::sendStructured(OpenAIService &service, const QString &text)
{
    auto delivery = std::make_shared<Delivery<OpenAIServiceProtocol::StructuredOutcome>>();
    m_inCall = true;
    service.sendStructured(text, spellCheckerInstructions, spellCheckFormat(), recordInto(delivery, m_inCall));
    m_inCall = false;
    if (!QTest::qWaitFor([&] { return delivery->calls > 0; }, 10000))
        qFatal("sendStructured never called back");
    if (delivery->synchronous)
        qFatal("sendStructured called back before returning");
    return *delivery->outcome;
}

void OpenAIServiceTest::structuredRequestOnTheWire()
{
    auto service = makeService(QStringLiteral("sk-test-123"));
    m_server->enqueue(StandInAnswer::json(ResponsesBody::withText(QString::fromUtf8(checkAnswer()))));
    const auto outcome = sendStructured(*service, QStringLiteral("Helo \"wörld\"\n😀"));
    QVERIFY(outcome.has_value());

    QCOMPARE(m_server->requests().size(), 1);
    const StandInRequest &request = m_server->requests().first();
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.target, QByteArray("/v1/responses"));
    QCOMPARE(request.header("Authorization"), QByteArray("Bearer sk-test-123"));
    QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
    // Headers Qt adds by itself; none of them is ours and none carries the key.
    const QList<QByteArray> qtOwn{"Host",      "Content-Length", "Connection", "Accept-Encoding", "Accept-Language",
                                  "User-Agent"};
    QCOMPARE(request.headerNames().count("Authorization"), 1);
    QCOMPARE(request.headerNames().count("Content-Type"), 1);
    for (const auto &[name, value] : request.headers) {
        if (name == "Authorization" || name == "Content-Type")
            continue;
        QVERIFY2(qtOwn.contains(name), name.constData());
        QVERIFY(!value.contains("sk-test-123"));
    }

    const auto body = nlohmann::ordered_json::parse(request.body.toStdString());
    QCOMPARE(keysOf(body), (std::vector<std::string>{"model", "input", "instructions", "stream", "text"}));
    QVERIFY(body["model"] == "gpt-4o-mini");
    const std::string expectedInput
        = R"([{"role":"user","content":[{"type":"input_text","text":"Helo \"wörld\"\n😀"}]}])";
    QCOMPARE(body["input"].dump(), expectedInput);
    QVERIFY(body["instructions"] == spellCheckerInstructions.toStdString());
    QVERIFY(body["stream"] == true);
    QCOMPARE(keysOf(body["text"]["format"]), (std::vector<std::string>{"type", "name", "strict", "schema"}));
    QVERIFY(body["text"]["format"]["type"] == "json_schema");
    QVERIFY(body["text"]["format"]["name"] == "spell_check_result");
    QVERIFY(body["text"]["format"]["strict"] == true);
    QCOMPARE(json::parse(body["text"]["format"]["schema"].dump()).dump(),
             json::parse(spellCheckFormat().schema.toJson().dump()).dump());
    const auto &issueSchema = body["text"]["format"]["schema"]["properties"]["issues"]["items"];
    QVERIFY(issueSchema["properties"]["occurrence"]["type"] == "integer");
    QVERIFY(issueSchema["additionalProperties"] == false);
}

void OpenAIServiceTest::plainRequestHasNoFormat()
{
    auto service = makeService(QStringLiteral("k"));
    m_server->enqueue(StandInAnswer::json(ResponsesBody::withText(QStringLiteral("Hello world"))));
    const auto outcome = sendText(*service);
    QCOMPARE(outcome.value(), QStringLiteral("Hello world"));
    const auto body = nlohmann::ordered_json::parse(m_server->requests().first().body.toStdString());
    QCOMPARE(keysOf(body), (std::vector<std::string>{"model", "input", "instructions", "stream"}));
    QCOMPARE(body["input"].size(), std::size_t(1));
    QVERIFY(body["input"][0]["role"] == "user");
}

void OpenAIServiceTest::keyIsSentUntrimmed_data()
{
    QTest::addColumn<QString>("key");
    QTest::newRow("empty key") << QString();
    QTest::newRow("blanks around") << QStringLiteral("  sk-1 ");
    QTest::newRow("tab inside") << QStringLiteral("sk\t2");
}

void OpenAIServiceTest::keyIsSentUntrimmed()
{
    QFETCH(QString, key);
    auto service = makeService(key);
    m_server->enqueue(StandInAnswer::status(401));
    const auto outcome = sendText(*service);
    QCOMPARE(openAIError(outcome.error()), OpenAIError::unauthorized());
    QCOMPARE(m_server->requests().first().header("Authorization"), "Bearer " + key.toUtf8());
}

void OpenAIServiceTest::keyThatWouldBreakTheHeaderIsNeverSent()
{
    auto service = makeService(QStringLiteral("sk-1\r\nX-Injected: yes"));
    const auto outcome = sendText(*service);
    QCOMPARE(openAIError(outcome.error()), OpenAIError::unauthorized());
    QTest::qWait(20);
    QCOMPARE(m_server->requests().size(), 0);
}

void OpenAIServiceTest::historyGoesAheadOfTheText()
{
    auto service = makeService(QStringLiteral("k"));
    m_server->enqueue(StandInAnswer::json(ResponsesBody::withText(QStringLiteral("ok"))));
    const QList<ChatMessage> history{
        {QUuid::createUuid(), ChatRole::system, QStringLiteral("Be brief."), QDateTime::currentDateTimeUtc()},
        {QUuid::createUuid(), ChatRole::assistant, QStringLiteral("Sure."), QDateTime::currentDateTimeUtc()},
    };
    bool done = false;
    service->sendText(QStringLiteral("Now this."), history, QStringLiteral("i"),
                      [&](OpenAIServiceProtocol::TextOutcome) { done = true; });
    QVERIFY(QTest::qWaitFor([&] { return done; }, 5000));
    const auto body = json::parse(m_server->requests().first().body.toStdString());
    const std::string expected = R"([{"content":[{"text":"Be brief.","type":"input_text"}],"role":"system"},)"
                                 R"({"content":[{"text":"Sure.","type":"input_text"}],"role":"assistant"},)"
                                 R"({"content":[{"text":"Now this.","type":"input_text"}],"role":"user"}])";
    QCOMPARE(body["input"].dump(), expected);
}

void OpenAIServiceTest::endpointFromBaseURL_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("endpoint");
    QTest::addColumn<bool>("usable");
    QTest::newRow("default") << OpenAIService::defaultBaseURL << "https://api.openai.com/v1/responses" << true;
    QTest::newRow("trailing slash") << "https://api.openai.com/v1/"
                                    << "https://api.openai.com/v1/responses" << true;
    QTest::newRow("no path") << "https://proxy.example"
                             << "https://proxy.example/responses" << true;
    QTest::newRow("query kept") << "https://proxy.example/openai/v1?tenant=a"
                                << "https://proxy.example/openai/v1/responses?tenant=a" << true;
    QTest::newRow("http on this computer") << "http://127.0.0.1:8080/v1"
                                           << "http://127.0.0.1:8080/v1/responses" << true;
    QTest::newRow("http to localhost") << "http://localhost:8080/v1"
                                       << "http://localhost:8080/v1/responses" << true;
    QTest::newRow("http to IPv6 loopback") << "http://[::1]:8080/v1"
                                           << "http://[::1]:8080/v1/responses" << true;
    QTest::newRow("http elsewhere") << "http://api.openai.com/v1"
                                    << "http://api.openai.com/v1/responses" << false;
    QTest::newRow("file") << "file:///tmp/v1"
                          << "file:///tmp/v1/responses" << false;
    QTest::newRow("no scheme") << "api.openai.com/v1"
                               << "api.openai.com/v1/responses" << false;
    QTest::newRow("empty") << ""
                           << "/responses" << false;
}

void OpenAIServiceTest::endpointFromBaseURL()
{
    QFETCH(QString, base);
    QFETCH(QString, endpoint);
    QFETCH(bool, usable);
    const QUrl url = OpenAIService::responsesEndpoint(QUrl(base));
    QCOMPARE(url.toString(), endpoint);
    QCOMPARE(OpenAIService::isUsableEndpoint(url), usable);
}

void OpenAIServiceTest::unusableBaseURLFailsWithoutSending()
{
    // A documentation address (never contacted): plain http to another computer. The log line leaves out
    // the URL's user information.
    QTest::ignoreMessage(QtInfoMsg,
                         QRegularExpression(QStringLiteral(
                             "^OpenAIService: the API base URL http://192\\.0\\.2\\.1:1/v1 is not usable.*")));
    OpenAIService service(QStringLiteral("k"), m_session.get(),
                          QUrl(QStringLiteral("http://user:secret@192.0.2.1:1/v1")), 5s);
    const auto outcome = sendText(service);
    QCOMPARE(openAIError(outcome.error()), OpenAIError::invalidURL());
}

void OpenAIServiceTest::newConfigurationAppliesToTheNextRequest()
{
    StandInResponsesServer otherServer;
    auto service = makeService(QStringLiteral("sk-old"));
    m_server->enqueue(StandInAnswer::json(ResponsesBody::withText(QStringLiteral("first"))));
    otherServer.enqueue(StandInAnswer::json(ResponsesBody::withText(QStringLiteral("second"))));
    QCOMPARE(sendText(*service).value(), QStringLiteral("first"));

    service->setConfiguration({QStringLiteral("sk-new"), otherServer.baseURL(), QStringLiteral("local-model")});
    QCOMPARE(sendText(*service).value(), QStringLiteral("second"));
    QCOMPARE(m_server->requests().size(), 1);
    QCOMPARE(otherServer.requests().size(), 1);
    QCOMPARE(otherServer.requests().first().header("Authorization"), QByteArray("Bearer sk-new"));
    QVERIFY(otherServer.requests().first().json()["model"] == "local-model");

    // No model falls back to the default one; an unusable address fails without a request.
    service->setConfiguration({QStringLiteral("sk-new"), QUrl(QStringLiteral("http://example.com/v1")), QString()});
    QCOMPARE(service->defaultModel(), QStringLiteral("gpt-4o-mini"));
    QCOMPARE(openAIError(sendText(*service).error()), OpenAIError::invalidURL());
    QCOMPARE(m_server->requests().size() + otherServer.requests().size(), 2);
}

void OpenAIServiceTest::statusMapping_data()
{
    QTest::addColumn<StandInAnswer>("answer");
    QTest::addColumn<QString>("description");

    const auto serverError = [](int code) { return QStringLiteral("OpenAI server error (status %1).").arg(code); };
    const auto unexpected
        = [](int code) { return QStringLiteral("An unknown error occurred: Unexpected status code %1").arg(code); };
    const QString unauthorized = QStringLiteral("The OpenAI API key is missing or invalid.");
    for (int code : {400, 404, 422, 500, 502, 503, 599})
        QTest::addRow("%d", code) << StandInAnswer::json(R"({"error":{"message":"x"}})", code) << serverError(code);
    for (int code : {401, 403})
        QTest::addRow("%d", code) << StandInAnswer::status(code) << unauthorized;
    for (int code : {402, 405, 407, 409, 418, 499})
        QTest::addRow("%d", code) << StandInAnswer::status(code) << unexpected(code);
    QTest::newRow("429") << StandInAnswer::status(429) << "Rate limited by OpenAI. Please try again shortly.";
    QTest::newRow("301 is not followed") << StandInAnswer::status(301).withHeader("Location",
                                                                                  "http://127.0.0.1:1/elsewhere")
                                         << unexpected(301);
    QTest::newRow("307 is not followed") << StandInAnswer::status(307).withHeader("Location", "/v1/other")
                                         << unexpected(307);
    QTest::newRow("304") << StandInAnswer::status(304) << unexpected(304);
    QTest::newRow("600") << StandInAnswer::status(600) << unexpected(600);
    // A 2xx other than 200 is a success; its body is read.
    QTest::newRow("201 decodes its body")
        << StandInAnswer::json(ResponsesBody::withText(QStringLiteral("ok")), 201) << QString();
}

void OpenAIServiceTest::statusMapping()
{
    QFETCH(StandInAnswer, answer);
    QFETCH(QString, description);
    auto service = makeService(QStringLiteral("k"));
    m_server->enqueue(answer);
    const auto outcome = sendText(*service);
    if (description.isEmpty()) {
        QCOMPARE(outcome.value(), QStringLiteral("ok"));
        return;
    }
    QVERIFY(!outcome.has_value());
    QVERIFY2(openAIError(outcome.error()).has_value(), qPrintable(failureText(outcome.error())));
    QCOMPARE(failureText(outcome.error()), description);
    QCOMPARE(m_server->requests().size(), 1);
}

void OpenAIServiceTest::retryAfterOnTheWire_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("description");
    const QString shortly = QStringLiteral("Rate limited by OpenAI. Please try again shortly.");
    QTest::newRow("30") << QByteArray("30") << "Rate limited by OpenAI. Retry after 30 seconds.";
    QTest::newRow("2.9") << QByteArray("2.9") << "Rate limited by OpenAI. Retry after 2 seconds.";
    QTest::newRow("1e1") << QByteArray("1e1") << "Rate limited by OpenAI. Retry after 10 seconds.";
    QTest::newRow("date") << QByteArray("Wed, 21 Oct 2015 07:28:00 GMT") << shortly;
    QTest::newRow("seconds with unit") << QByteArray("30s") << shortly;
    // Qt's HTTP parser drops white space around a header value (HTTP does not count it as part of the
    // value), so a blank after the number never reaches the parse; parseRetryAfter refuses it itself.
    QTest::newRow("trailing blank on the wire")
        << QByteArray("30 ") << "Rate limited by OpenAI. Retry after 30 seconds.";
    QTest::newRow("two headers") << QByteArray("30\r\nRetry-After: 40") << shortly;
    QTest::newRow("huge") << QByteArray("1e400") << shortly;
    QTest::newRow("not a number") << QByteArray("nan") << shortly;
}

void OpenAIServiceTest::retryAfterOnTheWire()
{
    QFETCH(QByteArray, value);
    QFETCH(QString, description);
    auto service = makeService(QStringLiteral("k"));
    m_server->enqueue(StandInAnswer::status(429).withHeader("retry-after", value));
    const auto outcome = sendText(*service);
    QCOMPARE(failureText(outcome.error()), description);
}

void OpenAIServiceTest::parseRetryAfter_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("present");
    QTest::addColumn<double>("seconds");
    const double inf = std::numeric_limits<double>::infinity();

    QTest::newRow("integer") << QByteArray("30") << true << 30.0;
    QTest::newRow("fraction") << QByteArray("2.9") << true << 2.9;
    QTest::newRow("leading point") << QByteArray(".5") << true << 0.5;
    QTest::newRow("trailing point") << QByteArray("5.") << true << 5.0;
    QTest::newRow("plus sign") << QByteArray("+5") << true << 5.0;
    QTest::newRow("minus sign") << QByteArray("-5") << true << -5.0;
    QTest::newRow("exponent") << QByteArray("2.5E2") << true << 250.0;
    QTest::newRow("hexadecimal") << QByteArray("0x1p-2") << true << 0.25;
    QTest::newRow("infinity") << QByteArray("INF") << true << inf;
    QTest::newRow("beyond double") << QByteArray("1e400") << true << inf;
    QTest::newRow("empty") << QByteArray("") << false << 0.0;
    QTest::newRow("leading blank") << QByteArray(" 30") << false << 0.0;
    QTest::newRow("leading tab") << QByteArray("\t30") << false << 0.0;
    QTest::newRow("leading line feed") << QByteArray("\n30") << false << 0.0;
    QTest::newRow("leading vertical tab") << QByteArray("\v30") << false << 0.0;
    QTest::newRow("leading form feed") << QByteArray("\f30") << false << 0.0;
    QTest::newRow("leading carriage return") << QByteArray("\r30") << false << 0.0;
    QTest::newRow("trailing blank") << QByteArray("30 ") << false << 0.0;
    QTest::newRow("decimal comma") << QByteArray("2,5") << false << 0.0;
    QTest::newRow("two signs") << QByteArray("+-5") << false << 0.0;
    QTest::newRow("dangling exponent") << QByteArray("5e") << false << 0.0;
    QTest::newRow("bare hex prefix") << QByteArray("0x") << false << 0.0;
    QTest::newRow("date") << QByteArray("Fri, 31 Dec 1999 23:59:59 GMT") << false << 0.0;
    QTest::newRow("embedded NUL") << QByteArray("3\0"
                                                "0",
                                                3)
                                  << false << 0.0;
    QTest::newRow("Arabic-Indic digits") << QByteArray("\xD9\xA3\xD9\xA0") << false << 0.0;
}

void OpenAIServiceTest::parseRetryAfter()
{
    QFETCH(QByteArray, value);
    QFETCH(bool, present);
    QFETCH(double, seconds);
    const auto parsed = OpenAIService::parseRetryAfter(value);
    QCOMPARE(parsed.has_value(), present);
    if (present)
        QCOMPARE(*parsed, seconds);
}

void OpenAIServiceTest::newRequestCancelsTheOneInFlight()
{
    auto service = makeService(QStringLiteral("k"));
    m_server->enqueue(StandInAnswer::json(ResponsesBody::withText(QStringLiteral("first"))).after(2s));
    m_server->enqueue(StandInAnswer::json(ResponsesBody::withText(QStringLiteral("second"))));

    auto first = std::make_shared<Delivery<OpenAIServiceProtocol::TextOutcome>>();
    auto second = std::make_shared<Delivery<OpenAIServiceProtocol::TextOutcome>>();
    m_inCall = true;
    service->sendText(QStringLiteral("one"), {}, QStringLiteral("i"), recordInto(first, m_inCall));
    m_inCall = false;
    QVERIFY(m_server->waitForRequests(1));

    m_inCall = true;
    service->sendText(QStringLiteral("two"), {}, QStringLiteral("i"), recordInto(second, m_inCall));
    m_inCall = false;
    QCOMPARE(first->calls, 0); // the cancellation, too, arrives later

    QVERIFY(QTest::qWaitFor([&] { return first->calls > 0 && second->calls > 0; }, 5000));
    QTest::qWait(30);
    QCOMPARE(first->calls, 1);
    QCOMPARE(second->calls, 1);
    QVERIFY(!first->synchronous && !second->synchronous);
    QCOMPARE(openAIError(first->outcome->error()), OpenAIError::cancelled());
    QCOMPARE(describe(first->outcome->error()), QStringLiteral("The request was cancelled."));
    QCOMPARE(second->outcome->value(), QStringLiteral("second"));
}

void OpenAIServiceTest::requestAfterAFinishedOneCancelsNothing()
{
    auto service = makeService(QStringLiteral("k"));
    m_server->enqueue(StandInAnswer::json(ResponsesBody::withText(QStringLiteral("first"))));
    m_server->enqueue(StandInAnswer::json(ResponsesBody::withText(QStringLiteral("second"))));
    QCOMPARE(sendText(*service).value(), QStringLiteral("first"));
    QCOMPARE(sendText(*service).value(), QStringLiteral("second"));
}

void OpenAIServiceTest::stalledExchangeTimesOut()
{
    auto service = makeService(QStringLiteral("k"), 150ms);
    m_server->enqueue(StandInAnswer::silent());
    const auto outcome = sendText(*service);
    QVERIFY(!outcome.has_value());
    const auto *transport = std::get_if<TransportError>(&outcome.error());
    QVERIFY2(transport, qPrintable(describe(outcome.error())));
    QCOMPARE(transport->code, QNetworkReply::TimeoutError);
    QVERIFY(!transport->description.isEmpty());

    // The service stays usable: the next request goes out the same way.
    m_server->enqueue(StandInAnswer::json(ResponsesBody::withText(QStringLiteral("again"))));
    QCOMPARE(sendText(*service).value(), QStringLiteral("again"));
    QCOMPARE(m_server->requests().at(1).header("Authorization"), QByteArray("Bearer k"));
}

void OpenAIServiceTest::transportFailures_data()
{
    QTest::addColumn<StandInAnswer>("answer");
    QTest::addColumn<int>("code");
    QTest::addColumn<qsizetype>("requestsSeen");
    // Qt's HTTP layer sends a request once more when the connection closes before any byte of
    // the answer (it takes the connection for a stale one); nothing of ours retries.
    QTest::newRow("closed before headers")
        << StandInAnswer::closedBeforeHeaders() << int(QNetworkReply::RemoteHostClosedError) << qsizetype(2);
    QTest::newRow("body stops half-way") << StandInAnswer::halfBody(ResponsesBody::withText(QStringLiteral("cut")))
                                         << int(QNetworkReply::RemoteHostClosedError) << qsizetype(1);
    QTest::newRow("error body stops half-way") <<
        [] {
            auto a = StandInAnswer::halfBody("{\"error\":{\"message\":\"overloaded\"}}");
            a.statusCode = 503;
            return a;
        }() << int(QNetworkReply::RemoteHostClosedError)
                                               << qsizetype(1);
}

void OpenAIServiceTest::transportFailures()
{
    QFETCH(StandInAnswer, answer);
    QFETCH(int, code);
    QFETCH(qsizetype, requestsSeen);
    auto service = makeService(QStringLiteral("k"));
    for (int i = 0; i < 5; ++i)
        m_server->enqueue(answer);
    const auto outcome = sendText(*service);
    QCOMPARE(m_server->requests().size(), requestsSeen);
    QVERIFY(!outcome.has_value());
    const auto *transport = std::get_if<TransportError>(&outcome.error());
    QVERIFY2(transport, qPrintable(describe(outcome.error())));
    QCOMPARE(int(transport->code), code);
    QVERIFY(!transport->description.isEmpty());
}

void OpenAIServiceTest::transportErrorTextNeverShowsTheKey()
{
    // A port nobody listens on: Qt's text is "Connection refused"; a key made of that word must not show.
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
    const QUrl base = QUrl(QStringLiteral("http://127.0.0.1:%1/v1").arg(closed.serverPort()));
    closed.close();
    OpenAIService service(QStringLiteral("refused"), m_session.get(), base, 5s);
    const auto outcome = sendText(service);
    const auto *transport = std::get_if<TransportError>(&outcome.error());
    QVERIFY(transport);
    QCOMPARE(transport->code, QNetworkReply::ConnectionRefusedError);
    QVERIFY2(!transport->description.contains(QStringLiteral("refused")), qPrintable(transport->description));
}

// Whatever a broken or hostile server does, the call ends within the wait of sendText (a hang
// is fatal there) with a transport error, a decoding failure, or the answer.
void OpenAIServiceTest::faultyServers_data()
{
    QTest::addColumn<StandInAnswer>("answer");
    QTest::addColumn<QString>("ending"); // "transport", "time-out", "decoding" or the answer text

    const QByteArray body = ResponsesBody::withText(QStringLiteral("a whole answer"));
    const QByteArray huge = ResponsesBody::withText(QString(qsizetype(30) * 1024 * 1024, QLatin1Char('x')));
    QTest::newRow("reset mid-body") << StandInAnswer::resetMidBody(body) << "transport";
    QTest::newRow("length promised, then silence") << StandInAnswer::stalledMidBody(body) << "time-out";
    QTest::newRow("30 MB with its length") << StandInAnswer::json(huge) << "decoding";
    QTest::newRow("30 MB without a length") << StandInAnswer::json(huge).withoutContentLength() << "decoding";
    QTest::newRow("30 MB error body is never read")
        << StandInAnswer::json(huge, 500) << "OpenAI server error (status 500).";
    const QByteArray small
        = R"({"id":"r","object":"response","status":"completed","model":"m","output":[)"
          R"({"id":"m","type":"message","content":[{"type":"output_text","text":"a whole answer"}]}]})";
    QTest::newRow("a byte at a time") << StandInAnswer::dripped(small, 0ms) << "a whole answer";
    QTest::newRow("a byte at a time, no length")
        << StandInAnswer::dripped(small, 0ms).withoutContentLength() << "a whole answer";
    QTest::newRow("10 MB answer under the cap")
        << StandInAnswer::json(ResponsesBody::withText(QString(qsizetype(10) * 1024 * 1024, QLatin1Char('y'))))
        << "10 MB";
}

void OpenAIServiceTest::faultyServers()
{
    QFETCH(StandInAnswer, answer);
    QFETCH(QString, ending);
    auto service = makeService(QStringLiteral("fault-test-key"), 3s);
    m_server->enqueue(answer);
    const auto outcome = sendText(*service);
    if (ending == u"10 MB") {
        QVERIFY2(outcome.has_value(), outcome ? "" : qPrintable(describe(outcome.error())));
        QCOMPARE(outcome->size(), 10 * 1024 * 1024);
        return;
    }
    if (outcome.has_value()) {
        QCOMPARE(*outcome, ending);
        return;
    }
    const QString text = describe(outcome.error());
    QVERIFY2(!text.contains(QStringLiteral("fault-test-key")), qPrintable(text));
    const auto *transport = std::get_if<TransportError>(&outcome.error());
    if (ending == u"decoding") {
        const auto error = openAIError(outcome.error());
        QVERIFY2(error && error->kind() == OpenAIError::Case::decodingFailed, qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("larger than 16 MiB")), qPrintable(text));
    } else if (ending.startsWith(u"OpenAI")) {
        QCOMPARE(text, ending);
    } else if (ending == u"time-out") {
        QVERIFY2(transport && transport->code == QNetworkReply::TimeoutError, qPrintable(text));
    } else {
        QVERIFY2(ending == u"transport", qPrintable(text));
        QVERIFY2(transport, qPrintable(text));
        QVERIFY(!transport->description.isEmpty());
    }

    // The service stays usable afterwards.
    m_server->enqueue(StandInAnswer::json(ResponsesBody::withText(QStringLiteral("next"))));
    const auto next = sendText(*service);
    QVERIFY2(next.has_value(), next ? "" : qPrintable(describe(next.error())));
    QCOMPARE(*next, QStringLiteral("next"));
}

void OpenAIServiceTest::plainAnswers_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("decodes");
    QTest::addColumn<QString>("text");

    QTest::newRow("reasoning, then several parts")
        << ResponsesBody().reasoning().message({QStringLiteral("Hel"), QStringLiteral("lo")}).toBytes() << true
        << "Hello";
    QTest::newRow("parts over two messages")
        << ResponsesBody().message({QStringLiteral("wo")}).message({QStringLiteral("rd")}).toBytes() << true << "word";
    QTest::newRow("refusal only") << ResponsesBody().refusal(QStringLiteral("I can't help with that.")).toBytes()
                                  << true << "";
    QTest::newRow("no message at all") << ResponsesBody().reasoning().toBytes() << true << "";
    QTest::newRow("white space kept") << ResponsesBody::withText(QStringLiteral("\n  Hello world.  \n")) << true
                                      << "\n  Hello world.  \n";
    QTest::newRow("no usage") << ResponsesBody().message({QStringLiteral("x")}).withoutUsage().toBytes() << true << "x";
    QTest::newRow("empty body") << QByteArray() << false << "";
    QTest::newRow("HTML page") << QByteArray("<html><body>Bad gateway</body></html>") << false << "";
    QTest::newRow("invalid UTF-8")
        << QByteArray(
               R"({"id":"r","object":"response","status":"completed","model":"m","output":[{"id":"m","type":"message","content":[{"type":"output_text","text":")")
            + "\xFF\xFE" + R"("}]}]})"
        << false << "";
    QTest::newRow("status is a number") << QByteArray(
        R"({"id":"r","object":"response","status":1,"model":"m","output":[]})")
                                        << false << "";
    QTest::newRow("huge token count") << QByteArray(
        R"({"id":"r","object":"response","status":"completed","model":"m","output":[],"usage":{"input_tokens":99999999999999999999999,"output_tokens":1,"total_tokens":1}})")
                                      << false << "";
    QTest::newRow("ignored number beyond a double") << QByteArray(
        R"({"id":"r","object":"response","status":"completed","model":"m","temperature":1e999,"output":[]})")
                                                    << false << "";
    QTest::newRow("fractional token count") << QByteArray(
        R"({"id":"r","object":"response","status":"completed","model":"m","output":[],"usage":{"input_tokens":1.5,"output_tokens":1,"total_tokens":1}})")
                                            << false << "";
}

// A streamed answer is passed on piece by piece, all of it before the outcome; the outcome is the
// terminal event's, however the bytes were cut on the way.
void OpenAIServiceTest::streamedAnswers_data()
{
    QTest::addColumn<StandInAnswer>("answer");
    QTest::addColumn<QString>("pieces"); // all pieces passed on, joined
    QTest::addColumn<QString>("ending"); // the answer's text, or the failure's description

    const QString text = QString::fromUtf8("Hel"
                                           "lo, w\xC3\xB6rld \xF0\x9F\x98\x80");
    const auto answer = [](const ResponsesEvents &events) { return StandInAnswer::eventStream(events.toBytes()); };
    const ResponsesEvents whole = ResponsesEvents()
                                      .created()
                                      .delta("Hel")
                                      .raw(": keep-alive\n\n")
                                      .event("response.something_new", {{"delta", "never shown"}})
                                      .delta(QString::fromUtf8("lo, w\xC3\xB6rld \xF0\x9F\x98\x80"))
                                      .completed();
    QTest::newRow("all at once") << answer(whole) << text << text;
    QTest::newRow("a byte at a time") << answer(whole).drippedEvery(0ms) << text << text;
    const ResponsesEvents half = ResponsesEvents().created().delta("Half an ");
    QTest::newRow("error event after deltas")
        << answer(ResponsesEvents(half).event("error", {{"code", "server_error"}, {"message", "Overloaded."}}))
        << "Half an "
        << "OpenAI server error (status 500).";
    QTest::newRow("failed, with the service's message") << answer(ResponsesEvents(half).event(
        "response.failed", {{"response", {{"error", {{"code", "x"}, {"message", "The model failed."}}}}}}))
                                                        << "Half an "
                                                        << "An unknown error occurred: The model failed.";
    QTest::newRow("incomplete") << answer(ResponsesEvents(half).event("response.incomplete")) << "Half an "
                                << "An unknown error occurred: the answer was cut short";
    QTest::newRow("cut before the end, a byte at a time")
        << answer(ResponsesEvents(half)).drippedEvery(0ms) << "Half an "
        << "The connection closed before the answer was complete.";
    QTest::newRow("a JSON body instead of a stream")
        << StandInAnswer::json(ResponsesBody::withText(QStringLiteral("Whole."))) << ""
        << "Whole.";
}

void OpenAIServiceTest::streamedAnswers()
{
    QFETCH(StandInAnswer, answer);
    QFETCH(QString, pieces);
    QFETCH(QString, ending);
    auto service = makeService(QStringLiteral("k"));
    m_server->enqueue(answer);
    auto streamed = std::make_shared<Streamed<OpenAIServiceProtocol::TextOutcome>>();
    service->sendText(QStringLiteral("t"), {}, QStringLiteral("i"), outcomeInto(streamed), piecesInto(streamed));
    QVERIFY2(spinUntil([&] { return streamed->outcome.has_value(); }), qPrintable(streamed->arrived));
    QTest::qWait(20);
    QCOMPARE(streamed->arrived, pieces);
    QCOMPARE(streamed->arrivedBeforeTheEnd, pieces);
    QVERIFY(!streamed->pieceAfterTheEnd);
    const auto &outcome = *streamed->outcome;
    QCOMPARE(outcome ? *outcome : describe(outcome.error()), ending);
    QVERIFY(m_server->requests().at(0).json()["stream"] == true);
}

// A check shows its corrected text as it is written, read out of the answer's JSON, and ends with
// the whole answer read as before.
void OpenAIServiceTest::streamedCheckShowsItsCorrectedText()
{
    auto service = makeService(QStringLiteral("k"));
    const QByteArray json = checkAnswer();
    ResponsesEvents events;
    for (qsizetype at = 0; at < json.size(); at += 7) // pieces that cut keys, escapes and values
        events.delta(QString::fromUtf8(json.mid(at, 7)));
    m_server->enqueue(StandInAnswer::eventStream(events.completed().toBytes()).drippedEvery(0ms));
    auto streamed = std::make_shared<Streamed<OpenAIServiceProtocol::StructuredOutcome>>();
    service->sendStructured(QStringLiteral("Helo world"), spellCheckerInstructions, spellCheckFormat(),
                            outcomeInto(streamed), piecesInto(streamed));
    QVERIFY(spinUntil([&] { return streamed->outcome.has_value(); }));
    const auto &outcome = *streamed->outcome;
    QVERIFY(outcome);
    QCOMPARE(outcome->corrected, QStringLiteral("Hello world"));
    QCOMPARE(streamed->arrivedBeforeTheEnd, QStringLiteral("Hello world"));
}

// Cancel while the answer streams in: the caller hears `cancelled` and no piece after it.
void OpenAIServiceTest::cancelMidStream()
{
    auto service = makeService(QStringLiteral("k"));
    ResponsesEvents events;
    for (int i = 0; i < 200; ++i)
        events.delta(QStringLiteral("word "));
    m_server->enqueue(StandInAnswer::eventStream(events.completed().toBytes()).drippedEvery(1ms));
    auto streamed = std::make_shared<Streamed<OpenAIServiceProtocol::TextOutcome>>();
    service->sendText(QStringLiteral("t"), {}, QStringLiteral("i"), outcomeInto(streamed), piecesInto(streamed));
    QVERIFY(spinUntil([&] { return !streamed->arrived.isEmpty(); }));
    service->cancelCurrentTask();
    QVERIFY(spinUntil([&] { return streamed->outcome.has_value(); }));
    QTest::qWait(50);
    QVERIFY(!*streamed->outcome);
    QCOMPARE(openAIError(streamed->outcome->error()), OpenAIError::cancelled());
    QVERIFY(!streamed->pieceAfterTheEnd);
    QVERIFY(streamed->arrived.size() < qsizetype(200) * 5);
}

void OpenAIServiceTest::plainAnswers()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, decodes);
    QFETCH(QString, text);
    auto service = makeService(QStringLiteral("k"));
    m_server->enqueue(StandInAnswer::json(body));
    const auto outcome = sendText(*service);
    QCOMPARE(outcome.has_value(), decodes);
    if (decodes) {
        QCOMPARE(outcome.value(), text);
        return;
    }
    const auto error = openAIError(outcome.error());
    QVERIFY(error.has_value());
    QCOMPARE(error->kind(), OpenAIError::Case::decodingFailed);
    QVERIFY(!error->payload().isEmpty());
    QVERIFY(error->errorDescription().startsWith(QStringLiteral("Failed to decode OpenAI response: ")));
}

void OpenAIServiceTest::structuredAnswers_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("decodes");

    const QString object = QString::fromUtf8(checkAnswer());
    QTest::newRow("unfenced") << object << true;
    QTest::newRow("unfenced with blank lines") << "\n\n  " + object + "\n\n" << true;
    QTest::newRow("fence naming a language") << "```json\n" + object + "\n```" << true;
    QTest::newRow("fence without language") << "```\n" + object + "\n```\n" << true;
    QTest::newRow("opening fence only") << "```json\n" + object << true;
    QTest::newRow("fence with CRLF") << "```json\r\n" + object + "\r\n```" << true;
    QTest::newRow("fence without line feed") << "```" + object + "```" << false;
    QTest::newRow("empty answer") << QString() << false;
    QTest::newRow("prose") << QStringLiteral("Sorry, I cannot do that.") << false;
    QTest::newRow("missing issues") << QStringLiteral(R"({"language":"en","corrected":"x"})") << false;
    QTest::newRow("number beyond a double")
        << QStringLiteral(R"({"language":"en","corrected":"x","issues":[],"score":1e999})") << false;
}

void OpenAIServiceTest::structuredAnswers()
{
    QFETCH(QString, answer);
    QFETCH(bool, decodes);
    auto service = makeService(QStringLiteral("k"));
    m_server->enqueue(
        StandInAnswer::json(ResponsesBody().reasoning().message({answer.left(7), answer.mid(7)}).toBytes()));
    const auto outcome = sendStructured(*service);
    QCOMPARE(outcome.has_value(), decodes);
    if (decodes) {
        QCOMPARE(outcome->language, QStringLiteral("en"));
        QCOMPARE(outcome->corrected, QStringLiteral("Hello world"));
        QCOMPARE(outcome->issues.size(), 1);
        QCOMPARE(outcome->issues.first().original, QStringLiteral("Helo"));
        return;
    }
    const auto error = openAIError(outcome.error());
    QVERIFY(error.has_value());
    QCOMPARE(error->kind(), OpenAIError::Case::decodingFailed);
}

void OpenAIServiceTest::stripCodeFence_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stripped");
    QTest::newRow("plain") << "{}"
                           << "{}";
    QTest::newRow("surrounding white space") << " \n\t{}\r\n "
                                             << "{}";
    QTest::newRow("language fence") << "```json\n{\"a\":1}\n```"
                                    << "{\"a\":1}";
    QTest::newRow("bare fence") << "```\n{}\n```"
                                << "{}";
    QTest::newRow("no closing fence") << "```json\n{}\n"
                                      << "{}";
    QTest::newRow("text after closing fence dropped") << "```json\n{}\n```\nHope this helps!"
                                                      << "{}";
    QTest::newRow("last fence counts") << "```\na```b\n```"
                                       << "a```b";
    QTest::newRow("no line feed keeps opening fence") << "```{}```"
                                                      << "```{}";
    QTest::newRow("fence alone") << "```"
                                 << "";
    QTest::newRow("fence not at start") << "Here:\n```json\n{}\n```"
                                        << "Here:\n```json\n{}\n```";
    QTest::newRow("indented fence") << "   ```\n{}\n```"
                                    << "{}";
    QTest::newRow("no-break spaces trimmed") << QStringLiteral("\u00A0{}\u2003") << "{}";
    QTest::newRow("empty") << ""
                           << "";
}

void OpenAIServiceTest::stripCodeFence()
{
    QFETCH(QString, text);
    QFETCH(QString, stripped);
    QCOMPARE(OpenAIService::stripCodeFence(text), stripped);
}

void OpenAIServiceTest::answerArrivesAfterTheServiceIsGone()
{
    auto service = makeService(QStringLiteral("k"));
    m_server->enqueue(StandInAnswer::json(ResponsesBody::withText(QStringLiteral("late"))).after(50ms));
    auto delivery = std::make_shared<Delivery<OpenAIServiceProtocol::TextOutcome>>();
    service->sendText(QStringLiteral("t"), {}, QStringLiteral("i"), recordInto(delivery, m_inCall));
    service.reset();
    QVERIFY(QTest::qWaitFor([&] { return delivery->calls > 0; }, 5000));
    QCOMPARE(delivery->outcome->value(), QStringLiteral("late"));
    QTest::qWait(20);
    QCOMPARE(delivery->calls, 1);
}

void OpenAIServiceTest::sessionDestroyedMidFlightStillAnswersOnce()
{
    auto service = makeService(QStringLiteral("k"));
    m_server->enqueue(StandInAnswer::silent());
    auto delivery = std::make_shared<Delivery<OpenAIServiceProtocol::TextOutcome>>();
    service->sendText(QStringLiteral("t"), {}, QStringLiteral("i"), recordInto(delivery, m_inCall));
    QVERIFY(m_server->waitForRequests(1));
    m_session.reset();
    QVERIFY(QTest::qWaitFor([&] { return delivery->calls > 0; }, 5000));
    QTest::qWait(20);
    QCOMPARE(delivery->calls, 1);
    QCOMPARE(openAIError(delivery->outcome->error()), OpenAIError::unknown(QStringLiteral("No result produced")));

    // Without a session nothing can be sent; the caller still hears back.
    const auto outcome = sendText(*service);
    QCOMPARE(openAIError(outcome.error()), OpenAIError::unknown(QStringLiteral("No result produced")));
}

void OpenAIServiceTest::callerOnAnotherThreadIsAnsweredThere()
{
    auto service = makeService(QStringLiteral("k"));
    m_server->enqueue(StandInAnswer::json(ResponsesBody::withText(QStringLiteral("from afar"))));
    QThread caller;
    caller.start();
    auto delivery = std::make_shared<Delivery<OpenAIServiceProtocol::TextOutcome>>();
    QObject context;
    context.moveToThread(&caller);
    QMetaObject::invokeMethod(
        &context,
        [&] { service->sendText(QStringLiteral("t"), {}, QStringLiteral("i"), recordInto(delivery, m_inCall)); },
        Qt::BlockingQueuedConnection);
    QVERIFY(QTest::qWaitFor([&] { return delivery->calls > 0; }, 5000));
    QCOMPARE(delivery->thread, &caller);
    QCOMPARE(delivery->outcome->value(), QStringLiteral("from afar"));
    caller.quit();
    caller.wait();
}

QTEST_GUILESS_MAIN(OpenAIServiceTest)
#include "tst_OpenAIService.moc"
