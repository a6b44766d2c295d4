#pragma once
// The editor's side of a session with the real `quelmark-cli lsp` process, through a real pipe:
// messages framed as editors frame them, and everything the server writes read back frame by
// frame. A byte on standard output that is not part of a frame fails the test that reads it.

#include <QByteArray>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTest>

#include <functional>
#include <stdexcept>

#include <nlohmann/json.hpp>

class LspTestClient {
public:
    using json = nlohmann::json;

    explicit LspTestClient(const QProcessEnvironment &environment)
    {
        m_process.setProcessEnvironment(environment);
        m_process.setProgram(QStringLiteral(QUELMARK_CLI_PATH));
        m_process.setArguments({QStringLiteral("lsp")});
        m_process.start();
        m_process.waitForStarted();
    }
    ~LspTestClient()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    static QByteArray framed(const json &message)
    {
        const std::string body = message.dump();
        return "Content-Length: " + QByteArray::number(qsizetype(body.size())) + "\r\n\r\n"
            + QByteArray(body.data(), qsizetype(body.size()));
    }

    void sendRaw(const QByteArray &bytes) { m_process.write(bytes); }
    void send(const json &message) { sendRaw(framed(message)); }
    void notify(const std::string &method, const json &params = json::object())
    {
        send({{"jsonrpc", "2.0"}, {"method", method}, {"params", params}});
    }
    int sendRequest(const std::string &method, const json &params = json::object())
    {
        const int id = m_nextId++;
        send({{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", params}});
        return id;
    }
    // Sends a request and waits for its response (the whole message, result or error).
    json request(const std::string &method, const json &params = json::object())
    {
        const int id = sendRequest(method, params);
        return responseTo(id);
    }
    json responseTo(const json &id)
    {
        return waitFor([&](const json &m) { return m.contains("id") && m["id"] == id && !m.contains("method"); });
    }
    // The next message from the server of that method (notifications and requests alike).
    json waitForMethod(const std::string &method)
    {
        return waitFor([&](const json &m) { return m.value("method", std::string()) == method; });
    }
    // The next diagnostics published for `uri`.
    json diagnostics(const std::string &uri, int timeoutMs = 30000)
    {
        return waitFor(
            [&](const json &m) {
                return m.value("method", std::string()) == "textDocument/publishDiagnostics"
                    && m["params"]["uri"] == uri;
            },
            timeoutMs)["params"]["diagnostics"];
    }

    json initialize(const json &capabilities = json::object(), const json &options = nullptr)
    {
        json params = {{"processId", nullptr}, {"rootUri", nullptr}, {"capabilities", capabilities}};
        if (!options.is_null())
            params["initializationOptions"] = options;
        json answer = request("initialize", params);
        notify("initialized");
        return answer;
    }
    void open(const std::string &uri, const std::string &text, const std::string &languageId = "plaintext")
    {
        notify("textDocument/didOpen",
               {{"textDocument", {{"uri", uri}, {"languageId", languageId}, {"version", 1}, {"text", text}}}});
    }

    // Takes the first message not taken yet, in arrival order, that `matches`, waiting for it if need
    // be. Throws (failing the test) on time-out or when the server ended.
    json waitFor(const std::function<bool(const json &)> &matches, int timeoutMs = 30000)
    {
        QElapsedTimer timer;
        timer.start();
        while (true) {
            for (qsizetype i = 0; i < m_pending.size(); ++i) {
                if (matches(m_pending.at(i)))
                    return m_pending.takeAt(i);
            }
            if (timer.elapsed() > timeoutMs || !readSome())
                throw std::runtime_error("the server did not send the message waited for");
        }
    }

    // Closes standard input after `bytes` and waits for the exit status; -1 if it did not end.
    int finish(const QByteArray &bytes = {})
    {
        sendRaw(bytes);
        m_process.closeWriteChannel();
        QElapsedTimer timer;
        timer.start();
        while (m_process.state() != QProcess::NotRunning && timer.elapsed() < 60000)
            QTest::qWait(10);
        readSome();
        if (m_process.state() != QProcess::NotRunning)
            return -1;
        return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
    }

    QByteArray standardError() { return m_process.readAllStandardError(); }
    qint64 processId() const { return m_process.processId(); }
    // Bytes on standard output that were not a frame.
    QByteArray stray;
    // Every message the server sent, in order.
    QList<json> seen;

private:
    // Reads what arrived (keeping the event loop going for stand-in servers); false once the server ended.
    bool readSome()
    {
        if (m_process.bytesAvailable() == 0) {
            if (m_process.state() == QProcess::NotRunning)
                return false;
            // Returns as soon as bytes arrive; the event loop then serves the stand-in servers.
            m_process.waitForReadyRead(5);
            QCoreApplication::processEvents();
        }
        m_buffer += m_process.readAllStandardOutput();
        while (true) {
            if (!m_buffer.startsWith("Content-Length: ")) {
                if (!m_buffer.isEmpty() && !QByteArray("Content-Length: ").startsWith(m_buffer.left(16))) {
                    stray += m_buffer;
                    m_buffer.clear();
                }
                break;
            }
            const qsizetype headerEnd = m_buffer.indexOf("\r\n\r\n");
            if (headerEnd < 0)
                break;
            const qsizetype length = m_buffer.mid(16, headerEnd - 16).toLongLong();
            if (m_buffer.size() < headerEnd + 4 + length)
                break;
            seen.append(json::parse(m_buffer.mid(headerEnd + 4, length).toStdString()));
            m_pending.append(seen.last());
            m_buffer.remove(0, headerEnd + 4 + length);
        }
        return true;
    }

    QProcess m_process;
    QByteArray m_buffer;
    QList<json> m_pending;
    int m_nextId = 1;
};
