/*
 * Answers HTTP requests on a loopback port with prepared replies, among them broken, slow and
 * streamed ones, and builds the JSON and event-stream bodies to put in them. A test queues
 * StandInAnswer values; readFrom() gathers bytes until a request is complete, records it and takes
 * the next answer, which answer() writes after its delay. Answers are matched to requests by order
 * of arrival, not by path, and each connection serves one request. Signals and timers drive it
 * all, so nothing is answered unless the event loop runs.
 */
#include "StandInResponsesServer.h"

#include <QHostAddress>
#include <QTest>
#include <QTimer>

#include <sys/socket.h>

#include <memory>

QByteArray StandInRequest::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers) {
        // A header sent without a value comes back empty but not null. Null is kept for a header
        // that is absent, and hasHeader() relies on that difference.
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value.isNull() ? QByteArray("") : value;
    }
    return QByteArray();
}

bool StandInRequest::hasHeader(const QByteArray &name) const
{
    return !header(name).isNull();
}

QList<QByteArray> StandInRequest::headerNames() const
{
    QList<QByteArray> names;
    for (const auto &header : headers)
        names.append(header.first);
    return names;
}

nlohmann::json StandInRequest::json() const
{
    // Throws a parse error when the body is not JSON, which includes an empty body.
    return nlohmann::json::parse(body.begin(), body.end());
}

StandInAnswer StandInAnswer::json(const QByteArray &body, int status)
{
    StandInAnswer answer;
    answer.statusCode = status;
    answer.body = body;
    answer.headers.append(std::pair<QByteArray, QByteArray>("Content-Type", "application/json"));
    return answer;
}

StandInAnswer StandInAnswer::status(int code, const QByteArray &body)
{
    StandInAnswer answer;
    answer.statusCode = code;
    answer.body = body;
    return answer;
}

StandInAnswer StandInAnswer::halfBody(const QByteArray &body)
{
    StandInAnswer answer = json(body);
    // The whole body stays in the answer, so Content-Length gives its full size while answer()
    // writes the first half: of 11 bytes it announces 11 and sends 5.
    answer.ending = Ending::halfBody;
    return answer;
}

StandInAnswer StandInAnswer::closedBeforeHeaders()
{
    StandInAnswer answer;
    answer.ending = Ending::closedBeforeHeaders;
    return answer;
}

StandInAnswer StandInAnswer::silent()
{
    StandInAnswer answer;
    answer.ending = Ending::silent;
    return answer;
}

StandInAnswer StandInAnswer::resetMidBody(const QByteArray &body)
{
    StandInAnswer answer = json(body);
    answer.ending = Ending::resetMidBody;
    return answer;
}

StandInAnswer StandInAnswer::stalledMidBody(const QByteArray &body)
{
    StandInAnswer answer = json(body);
    // Sends the same half as halfBody() but leaves the connection open, so the client sees no end
    // and has to give up by itself.
    answer.ending = Ending::stalledMidBody;
    return answer;
}

StandInAnswer StandInAnswer::dripped(const QByteArray &body, std::chrono::milliseconds interval)
{
    StandInAnswer answer = json(body);
    answer.ending = Ending::dripped;
    answer.dripInterval = interval;
    return answer;
}

StandInAnswer StandInAnswer::eventStream(const QByteArray &events)
{
    StandInAnswer answer;
    answer.body = events;
    answer.headers.append(std::pair<QByteArray, QByteArray>("Content-Type", "text/event-stream; charset=utf-8"));
    // Without a length the client takes the closing of the connection as the end of the body.
    answer.sendsLength = false;
    return answer;
}

StandInAnswer StandInAnswer::eventStreamInParts(const QList<QByteArray> &parts, std::chrono::milliseconds interval)
{
    // The joined body is not what the inParts ending sends, but it lets drippedEvery() turn the
    // same answer into one sent byte by byte.
    StandInAnswer answer = eventStream(parts.join());
    answer.ending = Ending::inParts;
    answer.parts = parts;
    answer.dripInterval = interval;
    return answer;
}

StandInAnswer &StandInAnswer::drippedEvery(std::chrono::milliseconds interval)
{
    // Replaces whatever ending the answer had before, so calling this on a halfBody() answer sends
    // the body in full.
    ending = Ending::dripped;
    dripInterval = interval;
    return *this;
}

StandInAnswer &StandInAnswer::withoutContentLength()
{
    sendsLength = false;
    return *this;
}

StandInAnswer &StandInAnswer::withHeader(const QByteArray &name, const QByteArray &value)
{
    // Adds and never replaces: a Content-Type given here goes out beside the one json() set.
    headers.append(std::pair(name, value));
    return *this;
}

StandInAnswer &StandInAnswer::after(std::chrono::milliseconds wait)
{
    // Counted from the moment the request is complete to the first byte of the answer.
    delay = wait;
    return *this;
}

StandInResponsesServer::StandInResponsesServer(QObject *parent)
    : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, &StandInResponsesServer::accept);
    // Port 0 lets the system choose a free port, so test programs running side by side do not
    // collide. Without a port no test could work, hence the fatal end.
    if (!m_server.listen(QHostAddress::LocalHost, 0))
        qFatal("stand-in server: cannot listen on 127.0.0.1: %s", qPrintable(m_server.errorString()));
}

StandInResponsesServer::~StandInResponsesServer()
{
    for (const auto &socket : std::as_const(m_sockets)) {
        if (socket)
            socket->abort();
    }
}

quint16 StandInResponsesServer::port() const
{
    return m_server.serverPort();
}

QUrl StandInResponsesServer::baseURL() const
{
    return url(QStringLiteral("/v1"));
}

QUrl StandInResponsesServer::url(const QString &path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path));
}

void StandInResponsesServer::enqueue(const StandInAnswer &answer)
{
    m_answers.enqueue(answer);
}

bool StandInResponsesServer::waitForRequests(int count, int timeoutMs)
{
    // Handles events while it waits, which the server needs to read requests on this thread. The
    // count is compared with all recorded requests, not just with those that arrive during the
    // call.
    return QTest::qWaitFor([&] { return m_requests.size() >= count; }, timeoutMs);
}

void StandInResponsesServer::accept()
{
    // Takes all the connections that are waiting, since more than one may be there by the time
    // this runs.
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        socket->setParent(this);
        m_sockets.append(socket);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void StandInResponsesServer::readFrom(QTcpSocket *socket)
{
    // The bytes of the request so far, kept on the socket until the request is complete.
    QByteArray buffer = socket->property("standInBuffer").toByteArray() + socket->readAll();
    // Bytes that arrive after the request was complete are read and dropped, so a second request
    // on the same connection gets no answer.
    if (socket->property("standInAnswered").toBool())
        return;
    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    // TCP may split a request anywhere, even inside the blank line that ends the headers, so the
    // search starts over on the joined bytes each time.
    if (headerEnd < 0) {
        socket->setProperty("standInBuffer", buffer);
        return;
    }
    StandInRequest request;
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    // value() gives an empty array for a part that is missing, so a malformed request line is
    // recorded instead of reading past the end of the list.
    request.method = requestLine.value(0);
    request.target = requestLine.value(1);
    qsizetype contentLength = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        QByteArray line = lines[i];
        if (line.endsWith('\r'))
            line.chop(1);
        const qsizetype colon = line.indexOf(':');
        if (colon < 0)
            continue;
        const QByteArray name = line.left(colon);
        QByteArray value = line.mid(colon + 1);
        if (value.startsWith(' ')) // the one separating blank; everything else is kept as sent
            value.remove(0, 1);
        // Keeps a header such as "X-Empty:" distinct from an absent one, as header() expects.
        if (value.isNull())
            value = QByteArray("");
        request.headers.append(std::pair(name, value));
        // Without this header the length stays 0 and the request counts as complete where its
        // headers end.
        if (name.compare("Content-Length", Qt::CaseInsensitive) == 0)
            contentLength = value.trimmed().toLongLong();
    }
    // Skips the four bytes of the blank-line marker: with headerEnd at 100 and a length of 20, the
    // request is complete once 124 bytes are there.
    const qsizetype bodyStart = headerEnd + 4;
    if (buffer.size() - bodyStart < contentLength) {
        socket->setProperty("standInBuffer", buffer);
        return;
    }
    request.body = buffer.mid(bodyStart, contentLength);
    socket->setProperty("standInBuffer", QByteArray());
    // Set before the signal and the delay, so that further bytes arriving meanwhile cannot record
    // the request again or use up a second answer.
    socket->setProperty("standInAnswered", true);

    m_requests.append(request);
    // Taken before the signal goes out, so an answer queued by a slot of requestReceived serves
    // the next request, not this one. With nothing queued the client gets a 500 instead of waiting
    // for ever.
    const StandInAnswer next
        = m_answers.isEmpty() ? StandInAnswer::status(500, "stand-in server: no answer queued") : m_answers.dequeue();
    emit requestReceived(static_cast<int>(m_requests.size() - 1));

    // The client may hang up during the delay, and the socket then deletes itself; the guarded
    // pointer turns null and the answer is dropped.
    QPointer<QTcpSocket> target(socket);
    QTimer::singleShot(next.delay, this, [this, target, next] {
        if (target)
            answer(target, next);
    });
}

void StandInResponsesServer::answer(QTcpSocket *socket, const StandInAnswer &answer)
{
    using Ending = StandInAnswer::Ending;
    if (answer.ending == Ending::silent)
        return;
    if (answer.ending == Ending::closedBeforeHeaders) {
        socket->disconnectFromHost();
        return;
    }
    const QByteArray half = answer.body.left(answer.body.size() / 2);
    switch (answer.ending) {
    case Ending::complete:
        socket->write(headBytes(answer) + answer.body);
        socket->disconnectFromHost(); // sends what is buffered, then closes
        return;
    case Ending::halfBody:
        socket->write(headBytes(answer) + half);
        socket->disconnectFromHost();
        return;
    case Ending::stalledMidBody:
        socket->write(headBytes(answer) + half);
        return;
    case Ending::resetMidBody: {
        socket->write(headBytes(answer) + half);
        // Hands the first half to the system before the reset, because abort() discards what is
        // still in the socket's own buffer.
        socket->waitForBytesWritten(5000);
        // Closing with a zero linger time sends a reset instead of an orderly end.
        const linger resetOnClose{1, 0};
        ::setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &resetOnClose, sizeof resetOnClose);
        socket->abort();
        return;
    }
    case Ending::dripped: {
        // The status line and headers drip too: 200 bytes in all at 10 ms apart take about two
        // seconds.
        const QByteArray bytes = headBytes(answer) + answer.body;
        QList<QByteArray> eachByte;
        eachByte.reserve(bytes.size());
        for (const char byte : bytes)
            eachByte.append(QByteArray(1, byte));
        sendInParts(socket, eachByte, answer.dripInterval);
        return;
    }
    case Ending::inParts: {
        QList<QByteArray> parts = answer.parts;
        // The head is put in front of the first part, so an empty list needs one empty part to
        // carry it.
        if (parts.isEmpty())
            parts.append(QByteArray());
        parts.first().prepend(headBytes(answer));
        sendInParts(socket, parts, answer.dripInterval);
        return;
    }
    case Ending::silent:
    case Ending::closedBeforeHeaders:
        return;
    }
}

QByteArray StandInResponsesServer::headBytes(const StandInAnswer &answer)
{
    // A Content-Length or Connection header set by the test goes out as given, even a false
    // length, and the default is then left out.
    bool hasLength = false;
    bool hasConnection = false;
    QByteArray bytes
        = "HTTP/1.1 " + QByteArray::number(answer.statusCode) + ' ' + reasonPhrase(answer.statusCode) + "\r\n";
    for (const auto &[name, value] : answer.headers) {
        hasLength = hasLength || name.compare("Content-Length", Qt::CaseInsensitive) == 0;
        hasConnection = hasConnection || name.compare("Connection", Qt::CaseInsensitive) == 0;
        bytes += name + ": " + value + "\r\n";
    }
    // Measured on the full body, also when the ending sends just half of it.
    if (!hasLength && answer.sendsLength)
        bytes += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
    // Tells the client not to reuse the connection, in keeping with the single request that
    // readFrom() accepts on it.
    if (!hasConnection)
        bytes += "Connection: close\r\n";
    bytes += "\r\n";
    return bytes;
}

void StandInResponsesServer::sendInParts(QTcpSocket *socket, const QList<QByteArray> &parts,
                                         std::chrono::milliseconds interval)
{
    // Each part leaves at once instead of waiting for the last one's acknowledgement.
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    // A child of the socket, so it goes when the socket goes and cannot tick for a deleted one.
    auto *timer = new QTimer(socket);
    // The lambda is copied into the connection below; sharing the counter lets the direct call and
    // the timer's copy advance the same one.
    auto sent = std::make_shared<qsizetype>(0);
    const auto sendNext = [socket, timer, parts, sent] {
        // The closing takes a tick of its own: three parts at 100 ms leave at 0, 100 and 200 ms,
        // and the connection closes at about 300 ms.
        if (*sent >= parts.size()) {
            timer->stop();
            socket->disconnectFromHost();
            return;
        }
        socket->write(parts.at((*sent)++));
        // Pushes the part out now, so the client can see it on its own and not merged with the
        // next.
        socket->flush();
    };
    sendNext();
    connect(timer, &QTimer::timeout, socket, sendNext);
    timer->start(interval);
}

QByteArray StandInResponsesServer::reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 422:
        return "Unprocessable Entity";
    case 429:
        return "Too Many Requests";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

ResponsesBody &ResponsesBody::reasoning()
{
    nlohmann::ordered_json reasoningItem = nlohmann::ordered_json::object();
    // The item's position keeps the ids within one body apart; as the first item it gets
    // rs_0a1b2c3.
    reasoningItem["id"] = "rs_" + std::to_string(m_output.size()) + "a1b2c3";
    reasoningItem["type"] = "reasoning";
    reasoningItem["summary"] = nlohmann::ordered_json::array();
    return item(reasoningItem);
}

ResponsesBody &ResponsesBody::message(const QStringList &texts)
{
    auto parts = nlohmann::ordered_json::array();
    // The texts become separate parts of one message item, in order; for separate messages, call
    // message() once for each.
    for (const auto &text : texts) {
        nlohmann::ordered_json part = nlohmann::ordered_json::object();
        part["type"] = "output_text";
        part["annotations"] = nlohmann::ordered_json::array();
        part["logprobs"] = nlohmann::ordered_json::array();
        part["text"] = text.toStdString();
        parts.push_back(part);
    }
    return messageWithParts(parts);
}

ResponsesBody &ResponsesBody::refusal(const QString &text)
{
    nlohmann::ordered_json part = nlohmann::ordered_json::object();
    part["type"] = "refusal";
    part["refusal"] = text.toStdString();
    return messageWithParts(nlohmann::ordered_json::array({part}));
}

ResponsesBody &ResponsesBody::messageWithParts(const nlohmann::ordered_json &parts)
{
    nlohmann::ordered_json messageItem = nlohmann::ordered_json::object();
    messageItem["id"] = "msg_" + std::to_string(m_output.size()) + "d4e5f6";
    messageItem["type"] = "message";
    messageItem["status"] = "completed";
    messageItem["content"] = parts;
    messageItem["role"] = "assistant";
    return item(messageItem);
}

ResponsesBody &ResponsesBody::item(const nlohmann::ordered_json &item)
{
    m_output.push_back(item);
    return *this;
}

ResponsesBody &ResponsesBody::withoutUsage()
{
    m_usage = false;
    return *this;
}

nlohmann::ordered_json ResponsesBody::toJson() const
{
    // An ordered_json object keeps its fields as inserted, where the plain type would sort them by
    // name.
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["id"] = "resp_67ccd2bed1ec8190b14f964abc0542670bb6a6b452d3795b";
    body["object"] = "response";
    body["created_at"] = 1741476542;
    body["status"] = "completed";
    body["error"] = nullptr;
    body["incomplete_details"] = nullptr;
    body["instructions"] = nullptr;
    body["max_output_tokens"] = nullptr;
    body["model"] = "gpt-4o-mini-2024-07-18";
    body["output"] = m_output;
    body["parallel_tool_calls"] = true;
    body["previous_response_id"] = nullptr;
    body["store"] = true;
    body["temperature"] = 1.0;
    body["text"] = {{"format", {{"type", "text"}}}};
    body["tool_choice"] = "auto";
    body["tools"] = nlohmann::ordered_json::array();
    body["top_p"] = 1.0;
    body["truncation"] = "disabled";
    // The numbers are fixed whatever the output holds, and they add up: 36 + 87 = 123.
    if (m_usage) {
        body["usage"] = {
            {"input_tokens", 36},  {"input_tokens_details", {{"cached_tokens", 0}}},
            {"output_tokens", 87}, {"output_tokens_details", {{"reasoning_tokens", 0}}},
            {"total_tokens", 123},
        };
    }
    body["user"] = nullptr;
    body["metadata"] = nlohmann::ordered_json::object();
    return body;
}

QByteArray ResponsesBody::toBytes() const
{
    return QByteArray::fromStdString(toJson().dump());
}

QByteArray ResponsesBody::withText(const QString &text)
{
    return ResponsesBody().message({text}).toBytes();
}

ResponsesEvents &ResponsesEvents::event(const QByteArray &type, nlohmann::ordered_json data)
{
    // Written into the data as well, so the event line and the JSON name the same type.
    data["type"] = type.toStdString();
    // dump() without indentation gives a single line and escapes line breaks inside texts, so one
    // data line is enough. The blank line at the end is what completes an event.
    m_bytes += "event: " + type + "\ndata: " + QByteArray::fromStdString(data.dump()) + "\n\n";
    return *this;
}

ResponsesEvents &ResponsesEvents::created()
{
    // A response that has just begun: the finished body is reused with its usage left out, its
    // status changed and its output emptied.
    nlohmann::ordered_json response = ResponsesBody().withoutUsage().toJson();
    response["status"] = "in_progress";
    response["output"] = nlohmann::ordered_json::array();
    return event("response.created", {{"response", response}});
}

ResponsesEvents &ResponsesEvents::delta(const QString &text)
{
    // Collected for completed(): after delta("Hel") and delta("lo") the final event carries the
    // message "Hello".
    m_text += text;
    return event("response.output_text.delta",
                 {{"item_id", "msg_1"}, {"output_index", 0}, {"content_index", 0}, {"delta", text.toStdString()}});
}

ResponsesEvents &ResponsesEvents::completed()
{
    // Holds the text of the deltas added so far, so it belongs after the last of them.
    return event("response.completed", {{"response", ResponsesBody().message({m_text}).toJson()}});
}

ResponsesEvents &ResponsesEvents::raw(const QByteArray &bytes)
{
    // Added as it stands and not counted in the collected text, which allows comments, odd line
    // ends or an event cut short.
    m_bytes += bytes;
    return *this;
}
