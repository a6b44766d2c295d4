#pragma once
// A scriptable HTTP/1.1 server on 127.0.0.1 that stands in for the Responses API (or any other
// HTTP service) in tests. It listens on a port the system picks, records every request exactly as
// received, and answers each request with the next queued answer.
//
//   StandInResponsesServer server;                                  // listening at once
//   server.enqueue(StandInAnswer::json(ResponsesBody().message({"Hello"}).toBytes()));
//   server.enqueue(StandInAnswer::status(429).withHeader("Retry-After", "30"));
//   OpenAIService service(key, &session, server.baseURL());         // http://127.0.0.1:<port>/v1
//   ... send, wait for the callback ...
//   QCOMPARE(server.requests().at(0).header("Authorization"), "Bearer " + key);
//
// Answers can also arrive late (`after`), stop half-way through the body (`halfBody`), reset the
// connection half-way (`resetMidBody`), stall half-way with the connection left open
// (`stalledMidBody`), arrive a byte at a time (`dripped`), come without a Content-Length (ended by
// the close), close the connection before any header (`closedBeforeHeaders`) or never come
// (`silent`). With nothing queued the server answers 500 with the body "stand-in server: no answer
// queued". Every answer closes its connection. Request bodies are read by Content-Length (no
// chunked uploads).

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQueue>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

#include <chrono>
#include <utility>

#include <nlohmann/json.hpp>

using HeaderList = QList<std::pair<QByteArray, QByteArray>>;

// One request as it arrived on the wire.
struct StandInRequest {
    QByteArray method;
    QByteArray target; // path and query, e.g. "/v1/responses"
    HeaderList headers; // names and values byte for byte, in arrival order
    QByteArray body;

    // The first value of a header, matched without regard to case; null when absent.
    QByteArray header(const QByteArray &name) const;
    bool hasHeader(const QByteArray &name) const;
    // Header names as sent, in order.
    QList<QByteArray> headerNames() const;
    // The body parsed as JSON (throws nlohmann::json::parse_error when it is not JSON).
    nlohmann::json json() const;
};

// One scripted answer.
struct StandInAnswer {
    enum class Ending {
        complete, // status line, headers and the whole body
        halfBody, // all headers (with the full Content-Length), half the body, then the connection closes
        closedBeforeHeaders, // the connection closes without a byte of answer
        silent, // nothing is ever sent; the connection stays open
        resetMidBody, // all headers, half the body, then a TCP reset
        stalledMidBody, // all headers, half the body, then nothing more; the connection stays open
        dripped, // the whole answer, one byte every `dripInterval`
        inParts, // the head and the first of `parts` at once, then each further part `dripInterval` later
    };

    int statusCode = 200;
    HeaderList headers; // Content-Length and "Connection: close" are added when missing
    QByteArray body;
    std::chrono::milliseconds delay{0}; // wait before the first byte of the answer
    Ending ending = Ending::complete;
    std::chrono::milliseconds dripInterval{1};
    bool sendsLength = true; // false: no Content-Length; the closed connection ends the body
    QList<QByteArray> parts; // the body in the parts `inParts` sends

    static StandInAnswer json(const QByteArray &body, int status = 200);
    static StandInAnswer status(int code, const QByteArray &body = {});
    static StandInAnswer halfBody(const QByteArray &body);
    static StandInAnswer closedBeforeHeaders();
    static StandInAnswer silent();
    static StandInAnswer resetMidBody(const QByteArray &body);
    static StandInAnswer stalledMidBody(const QByteArray &body);
    static StandInAnswer dripped(const QByteArray &body, std::chrono::milliseconds interval);
    // A server-sent event stream (text/event-stream, no Content-Length: the close ends it).
    static StandInAnswer eventStream(const QByteArray &events);
    // The same, its parts sent `interval` apart (the first with the head).
    static StandInAnswer eventStreamInParts(const QList<QByteArray> &parts, std::chrono::milliseconds interval);

    StandInAnswer &withHeader(const QByteArray &name, const QByteArray &value);
    StandInAnswer &after(std::chrono::milliseconds wait);
    StandInAnswer &withoutContentLength();
    // The whole answer one byte every `interval`.
    StandInAnswer &drippedEvery(std::chrono::milliseconds interval);
};

class StandInResponsesServer : public QObject {
    Q_OBJECT
public:
    explicit StandInResponsesServer(QObject *parent = nullptr);
    ~StandInResponsesServer() override;

    quint16 port() const;
    // "http://127.0.0.1:<port>/v1": a base URL for OpenAIService (requests go to /v1/responses).
    QUrl baseURL() const;
    // "http://127.0.0.1:<port>" + path.
    QUrl url(const QString &path) const;

    void enqueue(const StandInAnswer &answer);
    const QList<StandInRequest> &requests() const { return m_requests; }
    // Spins the event loop until `count` requests have arrived; false on time-out.
    bool waitForRequests(int count, int timeoutMs = 5000);

signals:
    void requestReceived(int index);

private:
    void accept();
    void readFrom(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const StandInAnswer &answer);
    static QByteArray headBytes(const StandInAnswer &answer);
    // Writes the parts `interval` apart, the first at once, then closes the connection.
    void sendInParts(QTcpSocket *socket, const QList<QByteArray> &parts, std::chrono::milliseconds interval);
    static QByteArray reasonPhrase(int status);

    QTcpServer m_server;
    QQueue<StandInAnswer> m_answers;
    QList<StandInRequest> m_requests;
    QList<QPointer<QTcpSocket>> m_sockets;
};

// Builds realistic Responses API bodies: ids, status, model, usage, and the output items in order.
//
//   ResponsesBody().reasoning().message({"Hel", "lo"}).toBytes()   // answer text "Hello"
//   ResponsesBody().refusal("I can't help with that.").toBytes()    // answer text ""
class ResponsesBody {
public:
    // A reasoning item (type "reasoning"), as reasoning models put before the message.
    ResponsesBody &reasoning();
    // A message item with one "output_text" part per text.
    ResponsesBody &message(const QStringList &texts);
    // A message item holding one "refusal" part.
    ResponsesBody &refusal(const QString &text);
    // A message item with these raw content parts.
    ResponsesBody &messageWithParts(const nlohmann::ordered_json &parts);
    // Any output item, as given.
    ResponsesBody &item(const nlohmann::ordered_json &item);
    ResponsesBody &withoutUsage();

    nlohmann::ordered_json toJson() const;
    QByteArray toBytes() const;

    // A complete body whose answer text is `text`.
    static QByteArray withText(const QString &text);

private:
    nlohmann::ordered_json m_output = nlohmann::ordered_json::array();
    bool m_usage = true;
};

// Builds a streamed answer as the Responses API sends it, event by event:
//
//   ResponsesEvents().created().delta("Hel").delta("lo").completed().toBytes()   // answer "Hello"
class ResponsesEvents {
public:
    // One event: "event: <type>" and its data, the JSON `data` with "type" set to `type`.
    ResponsesEvents &event(const QByteArray &type, nlohmann::ordered_json data = nlohmann::ordered_json::object());
    ResponsesEvents &created();
    // A piece of the answer's text.
    ResponsesEvents &delta(const QString &text);
    // The terminal event of a finished answer: a complete response whose text is every delta's.
    ResponsesEvents &completed();
    // Bytes as given (comments, broken events).
    ResponsesEvents &raw(const QByteArray &bytes);

    QByteArray toBytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
    QString m_text;
};
