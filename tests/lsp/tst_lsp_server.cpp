// The language server end to end: the real `quelmark-cli lsp` process through a real pipe, a
// temporary profile, and the stand-in Responses server for the model.

#include "LspTestClient.h"
#include "StandInResponsesServer.h"
#include "offline/OfflineCheckSettings.h"
#include "platform/SqlitePreferencesStore.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

using json = nlohmann::json;

// Compares as JSON values, and shows both when they differ.
#define JCOMPARE(actual, expected)                                                                                     \
    do {                                                                                                               \
        const json actualValue(actual);                                                                                \
        const json expectedValue(expected);                                                                            \
        QVERIFY2(actualValue == expectedValue, (actualValue.dump() + " != " + expectedValue.dump()).c_str());          \
    } while (false)

namespace {

constexpr auto apiKey = "lsp-test-key";
const std::string uri = "file:///tmp/notes.txt";

QByteArray checkAnswer(const json &issues, const std::string &corrected)
{
    const json result = {{"language", "en"}, {"corrected", corrected}, {"issues", issues}};
    return ResponsesBody::withText(QString::fromStdString(result.dump()));
}

json range(int line, int start, int end)
{
    return {{"start", {{"line", line}, {"character", start}}}, {"end", {{"line", line}, {"character", end}}}};
}

json codeActionsAt(LspTestClient &client, const json &where)
{
    return client.request(
        "textDocument/codeAction",
        {{"textDocument", {{"uri", uri}}}, {"range", where}, {"context", {{"diagnostics", json::array()}}}})["result"];
}

json actionTitled(const json &actions, const std::string &title)
{
    for (const json &action : actions) {
        if (action["title"] == title)
            return action;
    }
    return nullptr;
}

// The diagnostics about one word.
json about(const json &diagnostics, const std::string &word)
{
    json found = json::array();
    for (const json &diagnostic : diagnostics) {
        if (diagnostic["message"].get<std::string>().find("“" + word + "”") != std::string::npos)
            found.push_back(diagnostic);
    }
    return found;
}

QStringList titles(const json &actions)
{
    QStringList found;
    for (const json &action : actions)
        found.append(QString::fromStdString(action["title"].get<std::string>()));
    return found;
}

} // namespace

class LspServerTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> home;
    std::unique_ptr<StandInResponsesServer> service;

    // A temporary profile; with `withKey`, the key and the stand-in service.
    QProcessEnvironment environment(bool withKey = false) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_DATA_HOME", home->filePath("data"));
        env.insert("XDG_CONFIG_HOME", home->filePath("config"));
        env.insert("XDG_RUNTIME_DIR", home->filePath("runtime"));
        env.insert("XDG_CACHE_HOME", home->filePath("cache"));
        env.insert("LANG", "en_US.UTF-8");
        for (const char *name :
             {"OPENAI_API_KEY", "OPENAI_BASE_URL", "OPENAI_MODEL", "DBUS_SESSION_BUS_ADDRESS", "DISPLAY"})
            env.remove(QString::fromLatin1(name));
        if (withKey) {
            env.insert("OPENAI_API_KEY", apiKey);
            env.insert("OPENAI_BASE_URL", service->baseURL().toString());
        }
        return env;
    }

    // The history as the command line prints it.
    json history()
    {
        QProcess cli;
        cli.setProcessEnvironment(environment());
        cli.start(QStringLiteral(QUELMARK_CLI_PATH), {"history", "--json"});
        cli.waitForFinished(60000);
        return json::parse(cli.readAllStandardOutput().toStdString());
    }

private slots:
    void init()
    {
        home = std::make_unique<QTemporaryDir>();
        service = std::make_unique<StandInResponsesServer>();
    }

    // ---- framing and errors ----

    void brokenMessagesGetAParseErrorAndTheSessionGoesOn_data()
    {
        QTest::addColumn<QByteArray>("broken");
        QTest::newRow("length not a number") << QByteArray("Content-Length: twelve\r\n\r\n{}");
        QTest::newRow("no length") << QByteArray("Content-Type: application/json\r\n\r\n");
        QTest::newRow("header line without colon") << QByteArray("Content-Length 2\r\n\r\n{}");
        QTest::newRow("body not JSON") << QByteArray("Content-Length: 9\r\n\r\n{\"id\": 1,");
        QTest::newRow("body not UTF-8") << QByteArray("Content-Length: 4\r\n\r\n\"\xff\xfe\"");
    }
    void brokenMessagesGetAParseErrorAndTheSessionGoesOn()
    {
        QFETCH(QByteArray, broken);
        LspTestClient client(environment());
        client.sendRaw(broken);
        const json error = client.waitFor([](const json &m) { return m.contains("error"); });
        JCOMPARE(error["error"]["code"], -32700);
        QVERIFY(error["id"].is_null());
        QVERIFY(client.initialize()["result"].contains("capabilities"));
        JCOMPARE(client.finish(LspTestClient::framed({{"jsonrpc", "2.0"}, {"id", 99}, {"method", "shutdown"}})
                               + LspTestClient::framed({{"jsonrpc", "2.0"}, {"method", "exit"}})),
                 0);
        QVERIFY2(client.stray.isEmpty(), client.stray.constData());
    }

    void aMessageInPiecesIsReadWhole()
    {
        LspTestClient client(environment());
        const QByteArray bytes = LspTestClient::framed(
            {{"jsonrpc", "2.0"}, {"id", 1}, {"method", "initialize"}, {"params", {{"capabilities", json::object()}}}});
        for (const qsizetype cut : {5, 17, 30}) // inside the header, at its end, inside the body
            client.sendRaw(bytes.mid(cut == 5 ? 0 : (cut == 17 ? 5 : 17), cut == 5 ? 5 : (cut == 17 ? 12 : 13))),
                QTest::qWait(20);
        client.sendRaw(bytes.mid(30));
        QVERIFY(client.responseTo(1)["result"].contains("capabilities"));
    }

    void requestsAreAnsweredByTheRules()
    {
        LspTestClient client(environment());
        // Before initialize: ServerNotInitialized; a notification then is dropped without an answer.
        client.notify("textDocument/didOpen",
                      {{"textDocument", {{"uri", uri}, {"languageId", "plaintext"}, {"version", 1}, {"text", "teh"}}}});
        JCOMPARE(client.request("textDocument/codeAction", json::object())["error"]["code"], -32002);
        client.initialize();
        JCOMPARE(client.request("textDocument/hover", json::object())["error"]["code"], -32601);
        client.notify("$/setTrace", {{"value", "off"}});
        client.notify("workspace/didSomethingNew");
        JCOMPARE(client.request("initialize", {{"capabilities", json::object()}})["error"]["code"], -32600);
        // A valid JSON value that is no request is an invalid request.
        client.send(json::array({1, 2}));
        JCOMPARE(
            client.waitFor([](const json &m) { return m.contains("error") && m["id"].is_null(); })["error"]["code"],
            -32600);
        // Parameters of the wrong shape are invalid parameters, and the server goes on.
        JCOMPARE(client.request("textDocument/codeAction", {{"textDocument", 3}})["error"]["code"], -32602);
        QVERIFY(client.request("shutdown")["result"].is_null());
        JCOMPARE(client.request("textDocument/codeAction", json::object())["error"]["code"], -32600);
        JCOMPARE(client.finish(LspTestClient::framed({{"jsonrpc", "2.0"}, {"method", "exit"}})), 0);
        // The document opened before initialize was never checked.
        for (const json &message : client.seen)
            QVERIFY(message.value("method", std::string()) != "textDocument/publishDiagnostics");
        QVERIFY2(client.stray.isEmpty(), client.stray.constData());
    }

    // ---- lifecycle ----

    void exitStatusSaysWhetherShutdownCame_data()
    {
        QTest::addColumn<bool>("shutdown");
        QTest::addColumn<bool>("exit");
        QTest::addColumn<int>("status");
        QTest::newRow("shutdown then exit") << true << true << 0;
        QTest::newRow("exit alone") << false << true << 1;
        QTest::newRow("input closed") << false << false << 1;
        QTest::newRow("shutdown, input closed") << true << false << 0;
    }
    void exitStatusSaysWhetherShutdownCame()
    {
        QFETCH(bool, shutdown);
        QFETCH(bool, exit);
        QFETCH(int, status);
        LspTestClient client(environment());
        client.initialize();
        client.open(uri, "Some teh text.");
        if (shutdown)
            QVERIFY(client.request("shutdown")["result"].is_null());
        JCOMPARE(client.finish(exit ? LspTestClient::framed({{"jsonrpc", "2.0"}, {"method", "exit"}}) : QByteArray()),
                 status);
        QVERIFY2(client.stray.isEmpty(), client.stray.constData());
    }

    void helpDescribesTheServer()
    {
        QProcess cli;
        cli.setProcessEnvironment(environment());
        cli.start(QStringLiteral(QUELMARK_CLI_PATH), {"lsp", "--help"});
        QVERIFY(cli.waitForFinished(60000));
        JCOMPARE(cli.exitCode(), 0);
        const QByteArray help = cli.readAllStandardOutput();
        QVERIFY(help.startsWith("Usage: quelmark-cli lsp"));
        QVERIFY(help.contains("diagnosticSeverity"));
        cli.start(QStringLiteral(QUELMARK_CLI_PATH), {"lsp", "--tcp"});
        QVERIFY(cli.waitForFinished(60000));
        JCOMPARE(cli.exitCode(), 2);
        QVERIFY(cli.readAllStandardError().contains("unknown option '--tcp'"));
    }

    void capabilitiesAndEncodingAreNegotiated_data()
    {
        QTest::addColumn<json>("offered");
        QTest::addColumn<std::string>("chosen");
        QTest::newRow("none offered") << json(nullptr) << std::string("utf-16");
        QTest::newRow("utf-16 only") << json::array({"utf-16"}) << std::string("utf-16");
        QTest::newRow("utf-8 among others") << json::array({"utf-32", "utf-16", "utf-8"}) << std::string("utf-8");
    }
    void capabilitiesAndEncodingAreNegotiated()
    {
        QFETCH(json, offered);
        QFETCH(std::string, chosen);
        LspTestClient client(environment());
        json capabilities = json::object();
        if (!offered.is_null())
            capabilities["general"]["positionEncodings"] = offered;
        const json result = client.initialize(capabilities)["result"];
        JCOMPARE(result["capabilities"]["positionEncoding"].get<std::string>(), chosen);
        JCOMPARE(result["capabilities"]["textDocumentSync"]["change"], 2); // incremental
        JCOMPARE(result["serverInfo"]["name"], "quelmark");
        QVERIFY(result["capabilities"].contains("codeActionProvider"));
    }

    // ---- sync and encodings ----

    void positionsAreExactInEitherEncoding_data()
    {
        QTest::addColumn<std::string>("before"); // the line's text before "teh"
        QTest::addColumn<bool>("utf8");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("character");
        // 😀 is two UTF-16 units and four UTF-8 bytes; é as e + U+0301 is two units, three bytes.
        QTest::newRow("emoji, utf-16") << std::string("Hi \xF0\x9F\x98\x80 ") << false << 0 << 6;
        QTest::newRow("emoji, utf-8") << std::string("Hi \xF0\x9F\x98\x80 ") << true << 0 << 8;
        QTest::newRow("combining mark, utf-16") << std::string("Cafe\xCC\x81 ") << false << 0 << 6;
        QTest::newRow("combining mark, utf-8") << std::string("Cafe\xCC\x81 ") << true << 0 << 7;
        QTest::newRow("tab") << std::string("Note:\t") << false << 0 << 6;
        QTest::newRow("CRLF") << std::string("One line.\r\nAnd ") << false << 1 << 4;
        QTest::newRow("CRLF, utf-8, emoji")
            << std::string("\xF0\x9F\x98\x80 ok.\r\n\xF0\x9F\x98\x80 ") << true << 1 << 5;
        QTest::newRow("lone CR") << std::string("One line.\rAnd ") << false << 1 << 4;
    }
    void positionsAreExactInEitherEncoding()
    {
        QFETCH(std::string, before);
        QFETCH(bool, utf8);
        QFETCH(int, line);
        QFETCH(int, character);
        LspTestClient client(environment());
        json capabilities = json::object();
        if (utf8)
            capabilities["general"]["positionEncodings"] = {"utf-8"};
        client.initialize(capabilities, {{"diagnosticDelay", 0}});
        client.open(uri, before + "teh end.\n");
        const json first = about(client.diagnostics(uri), "teh");
        JCOMPARE(first.size(), size_t(1));
        JCOMPARE(first[0]["range"], range(line, character, character + 3));

        // The reported range, sent back as an edit, replaces exactly the word: nothing is left to find.
        client.notify("textDocument/didChange",
                      {{"textDocument", {{"uri", uri}, {"version", 2}}},
                       {"contentChanges", {{{"range", first[0]["range"]}, {"text", "the"}}}}});
        JCOMPARE(about(client.diagnostics(uri), "teh").size(), size_t(0));
        // An insertion just before the word moves nothing before it; a new mistake lands where it was typed.
        client.notify("textDocument/didChange",
                      {{"textDocument", {{"uri", uri}, {"version", 3}}},
                       {"contentChanges", {{{"range", range(line, character, character)}, {"text", "qzxv "}}}}});
        const json after = about(client.diagnostics(uri), "qzxv");
        JCOMPARE(after.size(), size_t(1));
        JCOMPARE(after[0]["range"], range(line, character, character + 4));
    }

    void changesApplyInOrderAndAWholeTextReplaces()
    {
        LspTestClient client(environment());
        client.initialize({}, {{"diagnosticDelay", 0}});
        client.open(uri, "alpha\nbeta\n");
        client.diagnostics(uri);
        // Several changes in one notification apply one after another, each on the text the last left.
        client.notify("textDocument/didChange",
                      {{"textDocument", {{"uri", uri}, {"version", 2}}},
                       {"contentChanges",
                        {{{"range", range(1, 0, 4)}, {"text", "gamma teh"}},
                         {{"range", range(1, 6, 9)}, {"text", "wrold"}},
                         {{"range", range(0, 0, 0)}, {"text", "\n"}}}}});
        json found = client.diagnostics(uri);
        JCOMPARE(about(found, "teh").size(), size_t(0));
        JCOMPARE(about(found, "wrold").size(), size_t(1));
        JCOMPARE(about(found, "wrold")[0]["range"], range(2, 6, 11));
        client.notify("textDocument/didChange",
                      {{"textDocument", {{"uri", uri}, {"version", 3}}},
                       {"contentChanges", {{{"text", "Nothing wrong here.\n"}}}}});
        JCOMPARE(client.diagnostics(uri).size(), size_t(0));
    }

    // ---- diagnostics and quick fixes ----

    void diagnosticsCarryTheCheckersWords()
    {
        LspTestClient client(environment());
        client.initialize();
        client.open(uri, "This is teh test of the the text.\n\nAnother line.\n");
        const json found = client.diagnostics(uri);
        JCOMPARE(found.size(), size_t(2));
        JCOMPARE(found[0]["source"], "quelmark");
        JCOMPARE(found[0]["code"], "spelling");
        JCOMPARE(found[0]["message"], "“teh” is not in the English dictionary.");
        JCOMPARE(found[0]["severity"], 3);
        JCOMPARE(found[1]["code"], "repeated-word");
        JCOMPARE(found[1]["message"], "The word “the” is repeated.");
        // Unsupported documents get none.
        // Markdown: code and link targets are left out, and the positions stay exact around them.
        client.open("file:///tmp/notes.md", "See `teh` and teh [lnik](https://exmaple.org).\n", "markdown");
        const json markdown = client.diagnostics("file:///tmp/notes.md");
        JCOMPARE(markdown.size(), size_t(2));
        JCOMPARE(markdown[0]["range"], range(0, 14, 17));
        JCOMPARE(markdown[1]["range"], range(0, 19, 23));
        client.open("file:///tmp/data.json", "{\"teh\": 1}", "json");
        client.open("file:///tmp/last.txt", "teh", "plaintext");
        JCOMPARE(client.diagnostics("file:///tmp/last.txt").size(), size_t(1));
        for (const json &message : client.seen)
            QVERIFY(message.value("params", json::object()).value("uri", std::string()) != "file:///tmp/data.json");
    }

    void quickFixesReplaceTeachAndIgnore()
    {
        LspTestClient client(environment());
        client.initialize({}, {{"diagnosticDelay", 0}});
        client.open(uri, "Qzxvbn and teh, teh.\n");
        JCOMPARE(client.diagnostics(uri).size(), size_t(3));

        const json actions = codeActionsAt(client, range(0, 12, 12));
        const json replacements = [&] {
            json found = json::array();
            for (const json &action : actions) {
                if (action["title"].get<std::string>().rfind("Replace with", 0) == 0)
                    found.push_back(action);
            }
            return found;
        }();
        QVERIFY(!replacements.empty() && replacements.size() <= 3);
        JCOMPARE(replacements[0]["title"], "Replace with “the”");
        JCOMPARE(replacements[0]["isPreferred"], true);
        JCOMPARE(replacements[0]["edit"]["changes"][uri][0]["range"], range(0, 11, 14));
        QVERIFY(actionTitled(actions, "Add “teh” to the dictionary").is_object());
        const json ignore = actionTitled(actions, "Ignore “teh” in this file");
        QVERIFY(ignore.is_object());

        // Ignoring drops the word from this file only.
        QVERIFY(client.request("workspace/executeCommand", ignore["command"])["result"].is_null());
        JCOMPARE(client.diagnostics(uri).size(), size_t(1));
        client.open("file:///tmp/other.txt", "teh\n");
        JCOMPARE(client.diagnostics("file:///tmp/other.txt").size(), size_t(1));

        // Adding to the dictionary holds for every document, and for the next session.
        const json add = actionTitled(codeActionsAt(client, range(0, 0, 2)), "Add “Qzxvbn” to the dictionary");
        QVERIFY(client.request("workspace/executeCommand", add["command"])["result"].is_null());
        JCOMPARE(client.diagnostics(uri).size(), size_t(0));
        JCOMPARE(client.finish(LspTestClient::framed({{"jsonrpc", "2.0"}, {"id", 90}, {"method", "shutdown"}})
                               + LspTestClient::framed({{"jsonrpc", "2.0"}, {"method", "exit"}})),
                 0);

        LspTestClient next(environment());
        next.initialize();
        next.open(uri, "Qzxvbn\n");
        JCOMPARE(next.diagnostics(uri).size(), size_t(0));
    }

    void configurationChangesTheDiagnostics()
    {
        LspTestClient client(environment());
        client.initialize({}, {{"quelmark", {{"diagnosticSeverity", "hint"}, {"offlineRules", false}}}});
        client.open(uri, "The the teh.\n");
        json found = client.diagnostics(uri);
        JCOMPARE(found.size(), size_t(1)); // spelling only
        JCOMPARE(found[0]["severity"], 4);

        client.notify("workspace/didChangeConfiguration",
                      {{"settings", {{"quelmark", {{"offlineRules", true}, {"diagnosticSeverity", "warning"}}}}}});
        found = client.diagnostics(uri);
        JCOMPARE(found.size(), size_t(2));
        JCOMPARE(found[0]["severity"], 2);

        // A language chosen by the editor: Turkish does not know the English word.
        client.notify("workspace/didChangeConfiguration", {{"settings", {{"language", "tr"}}}});
        QVERIFY(client.diagnostics(uri).size() >= 3);
        client.open("file:///tmp/english.txt", "This is fine.\n");
        QVERIFY(client.diagnostics("file:///tmp/english.txt").size() >= 2);

        // File types the editor leaves out get no diagnostics: those it had are taken back.
        client.notify("workspace/didChangeConfiguration", {{"settings", {{"fileTypes", {"markdown"}}}}});
        JCOMPARE(client.diagnostics(uri).size(), size_t(0));

        // A language without a dictionary is named in the checker's words, and nothing is reported.
        client.notify("workspace/didChangeConfiguration",
                      {{"settings", {{"language", "zu"}, {"fileTypes", json::array()}}}});
        const json missing = client.waitForMethod("window/showMessage");
        JCOMPARE(missing["params"]["type"], 2);
        QVERIFY(missing["params"]["message"].get<std::string>().find("No ") == 0);
        JCOMPARE(client.diagnostics(uri).size(), size_t(0));
    }

    void settingsCanBeAskedOfTheEditor()
    {
        LspTestClient client(environment());
        client.initialize({{"workspace", {{"configuration", true}}}});
        // After initialized, and after a change notified without settings, the server asks.
        const json asked = client.waitForMethod("workspace/configuration");
        JCOMPARE(asked["params"]["items"][0]["section"], "quelmark");
        client.send({{"jsonrpc", "2.0"}, {"id", asked["id"]}, {"result", {{{"diagnosticSeverity", "error"}}}}});
        client.open(uri, "teh\n");
        JCOMPARE(client.diagnostics(uri)[0]["severity"], 1);
        client.notify("workspace/didChangeConfiguration", {{"settings", nullptr}});
        const json again = client.waitForMethod("workspace/configuration");
        client.send({{"jsonrpc", "2.0"}, {"id", again["id"]}, {"result", {{{"diagnosticSeverity", "hint"}}}}});
        JCOMPARE(client.diagnostics(uri)[0]["severity"], 4);
    }

    void aLongDocumentHoldsUpNoRequest()
    {
        LspTestClient client(environment());
        client.initialize();
        // About 10 MB of prose with a mistake in every paragraph.
        std::string text;
        while (text.size() < 10'000'000)
            text += "A paragraph with a mistkae in it, and a few more words to make it longer than a line.\n\n";
        client.open("file:///tmp/long.txt", text);
        client.open(uri, "teh\n");
        const int id = client.sendRequest(
            "textDocument/codeAction",
            {{"textDocument", {{"uri", uri}}}, {"range", range(0, 0, 0)}, {"context", json::object()}});
        client.responseTo(id);
        const auto index = [&](const std::function<bool(const json &)> &matches) {
            for (qsizetype i = 0; i < client.seen.size(); ++i) {
                if (matches(client.seen.at(i)))
                    return i;
            }
            return qsizetype(-1);
        };
        // The answer came before the long document's diagnostics, and they arrive in the end.
        // (A sanitizer build on a busy machine takes its time over ten million characters.)
        QVERIFY(client.diagnostics("file:///tmp/long.txt", 280000).size() > 100'000);
        const qsizetype answered = index([&](const json &m) { return m.value("id", json()) == id; });
        const qsizetype published = index([](const json &m) {
            return m.value("method", std::string()) == "textDocument/publishDiagnostics"
                && m["params"]["uri"] == "file:///tmp/long.txt";
        });
        QVERIFY(answered >= 0 && published > answered);
    }

    // ---- the model ----

    void modelActionsAreDisabledWithTheReason_data()
    {
        QTest::addColumn<bool>("withKey");
        QTest::addColumn<std::string>("reason");
        QTest::newRow("no key") << false << std::string("The text tools need an API key. Add one in Settings.");
        QTest::newRow("offline checks on")
            << true
            << std::string("Checks stay on this computer, so the text tools are off. Turn this off in Settings.");
    }
    void modelActionsAreDisabledWithTheReason()
    {
        QFETCH(bool, withKey);
        QFETCH(std::string, reason);
        if (withKey) { // the app's setting, as its settings screen saves it
            SqlitePreferencesStore preferences(home->filePath("data/Quelmark/Preferences.sqlite"));
            QVERIFY(preferences.setBool(QString::fromLatin1(OfflineCheckSettings::alwaysOfflineKey), true));
        }
        LspTestClient client(environment(withKey));
        client.initialize({{"textDocument", {{"codeAction", {{"disabledSupport", true}}}}}});
        client.open(uri, "Some text.\n");
        const json actions = codeActionsAt(client, range(0, 0, 4));
        const json check = actionTitled(actions, "Check with Quelmark");
        JCOMPARE(check["disabled"]["reason"], reason);
        JCOMPARE(actionTitled(actions, "Rewrite")["disabled"]["reason"], check["disabled"]["reason"]);
        // Run anyway, it says why and sends nothing.
        QVERIFY(client.request("workspace/executeCommand", check["command"])["result"].is_null());
        JCOMPARE(client.waitForMethod("window/showMessage")["params"]["message"], reason);
        JCOMPARE(service->requests().size(), 0);
    }

    void aModelCheckPublishesItsIssuesWithFixes()
    {
        LspTestClient client(environment(true));
        client.initialize({{"window", {{"workDoneProgress", true}}}});
        client.open(uri, "Intro line.\n\nShe go home yesterdy.\n");
        JCOMPARE(client.diagnostics(uri).size(), size_t(1)); // the offline check: yesterdy
        const json actions = codeActionsAt(client, range(2, 3, 3));
        QVERIFY2(titles(actions).contains("Translate to Turkish") == false, "tools need a selection");
        const json check = actionTitled(actions, "Check with Quelmark");
        QVERIFY(!check.contains("disabled"));

        service->enqueue(StandInAnswer::json(checkAnswer({{{"original", "go"},
                                                           {"replacement", "went"},
                                                           {"occurrence", 1},
                                                           {"type", "grammar"},
                                                           {"explanation", "Past tense."}},
                                                          {{"original", "yesterdy"},
                                                           {"replacement", "yesterday"},
                                                           {"occurrence", 1},
                                                           {"type", "spelling"},
                                                           {"explanation", "Typo."}}},
                                                         "She went home yesterday.\n")));
        const int id = client.sendRequest("workspace/executeCommand", check["command"]);
        // The editor is asked for a progress token, and the work is reported under it.
        const json create = client.waitForMethod("window/workDoneProgress/create");
        client.send({{"jsonrpc", "2.0"}, {"id", create["id"]}, {"result", nullptr}});
        QVERIFY(client.responseTo(id)["result"].is_null());
        // Only the paragraph at the cursor was sent.
        JCOMPARE(service->requests().size(), 1);
        QVERIFY(service->requests().at(0).body.contains("She go home yesterdy."));
        QVERIFY(!service->requests().at(0).body.contains("Intro"));

        json found = client.diagnostics(uri);
        json model = json::array();
        for (const json &d : found) {
            if (d["source"] == "quelmark (model)")
                model.push_back(d);
        }
        JCOMPARE(model.size(), size_t(2));
        JCOMPARE(model[0]["message"], "Past tense.");
        JCOMPARE(model[0]["range"], range(2, 4, 6));

        const json fixes = codeActionsAt(client, range(2, 4, 4));
        JCOMPARE(actionTitled(fixes, "Replace with “went”")["edit"]["changes"][uri][0]["newText"], "went");
        const json all = actionTitled(fixes, "Apply all");
        JCOMPARE(all["edit"]["changes"][uri].size(), size_t(2));
        JCOMPARE(all["edit"]["changes"][uri][1]["range"], range(2, 12, 20));

        // The check is in the history as the window records one.
        const json entries = history();
        JCOMPARE(entries.size(), size_t(1));
        JCOMPARE(entries[0]["orjinal"], "She go home yesterdy.");
        JCOMPARE(entries[0]["steps"][1]["process"], "Spell Check");
    }

    void aToolReplacesTheSelectionThroughTheEditor()
    {
        LspTestClient client(environment(true));
        client.initialize();
        client.open(uri, "Keep this. Make this nicer. Keep that.\n");
        const json actions = codeActionsAt(client, range(0, 11, 27));
        for (const char *title : {"Rewrite", "Summarize", "Expand", "Translate to Turkish", "Change tone to Friendly",
                                  "Change style to Formal"})
            QVERIFY2(actionTitled(actions, title).is_object(), title);
        // Rewrite answers as a check does: the corrected text and its issues.
        service->enqueue(StandInAnswer::json(checkAnswer(json::array(), "Make this lovely.")));
        const int id = client.sendRequest("workspace/executeCommand", actionTitled(actions, "Rewrite")["command"]);
        const json applyEdit = client.waitForMethod("workspace/applyEdit");
        QVERIFY2(applyEdit.is_object(), json(client.seen).dump().c_str());
        JCOMPARE(applyEdit["params"]["edit"]["changes"][uri][0]["range"], range(0, 11, 27));
        JCOMPARE(applyEdit["params"]["edit"]["changes"][uri][0]["newText"], "Make this lovely.");
        client.send({{"jsonrpc", "2.0"}, {"id", applyEdit["id"]}, {"result", {{"applied", true}}}});
        QVERIFY(client.responseTo(id)["result"].is_null());
        QVERIFY(service->requests().at(0).body.contains("Make this nicer."));
        const json entries = history();
        JCOMPARE(entries.size(), size_t(1));
        JCOMPARE(entries[0]["steps"].back()["process"], "Rewrite");
        JCOMPARE(entries[0]["steps"].back()["text"], "Make this lovely.");

        // An editor that refuses the edit leaves the document as it was, and the user is told.
        service->enqueue(StandInAnswer::json(ResponsesBody::withText("Bunu daha güzel yap.")));
        const int translate
            = client.sendRequest("workspace/executeCommand", actionTitled(actions, "Translate to Turkish")["command"]);
        const json refused = client.waitForMethod("workspace/applyEdit");
        JCOMPARE(refused["params"]["edit"]["changes"][uri][0]["newText"], "Bunu daha güzel yap.");
        client.send({{"jsonrpc", "2.0"}, {"id", refused["id"]}, {"result", {{"applied", false}}}});
        JCOMPARE(client.waitForMethod("window/showMessage")["params"]["type"], 2);
        QVERIFY(client.responseTo(translate)["result"].is_null());
        QVERIFY(service->requests().at(1).body.contains("Turkish"));
    }

    void aLongSelectionIsCutToTheLimit()
    {
        LspTestClient client(environment(true));
        client.initialize();
        std::string line;
        while (line.size() < 1200)
            line += "Words that go on. ";
        client.open(uri, line + "\n");
        service->enqueue(StandInAnswer::json(checkAnswer(json::array(), line.substr(0, 1000))));
        const json check = actionTitled(codeActionsAt(client, range(0, 0, int(line.size()))), "Check with Quelmark");
        const int id = client.sendRequest("workspace/executeCommand", check["command"]);
        JCOMPARE(client.waitForMethod("window/showMessage")["params"]["type"], 3);
        QVERIFY(client.responseTo(id)["result"].is_null());
        JCOMPARE(history()[0]["orjinal"], line.substr(0, 1000));
    }

    void aFailureIsShownInTheAppsWords()
    {
        LspTestClient client(environment(true));
        client.initialize();
        client.open(uri, "Some text to check.\n");
        service->enqueue(StandInAnswer::status(401, R"({"error":{"message":"bad key","code":"invalid_api_key"}})"));
        const json check = actionTitled(codeActionsAt(client, range(0, 0, 0)), "Check with Quelmark");
        const int id = client.sendRequest("workspace/executeCommand", check["command"]);
        const json shown = client.waitForMethod("window/showMessage");
        JCOMPARE(shown["params"]["type"], 1);
        QVERIFY(!shown["params"]["message"].get<std::string>().empty());
        QVERIFY(shown["params"]["message"].get<std::string>().find(apiKey) == std::string::npos);
        // A refused key comes with where to set one.
        QVERIFY(shown["params"]["message"].get<std::string>().find("OPENAI_API_KEY") != std::string::npos);
        QVERIFY(client.responseTo(id)["result"].is_null());
        JCOMPARE(history().size(), size_t(0));
    }

    // ---- cancellation ----

    void aRunningRequestCanBeCancelled_data()
    {
        QTest::addColumn<bool>("throughProgress");
        QTest::newRow("$/cancelRequest") << false;
        QTest::newRow("progress cancelled") << true;
    }
    void aRunningRequestCanBeCancelled()
    {
        QFETCH(bool, throughProgress);
        LspTestClient client(environment(true));
        client.initialize();
        client.open(uri, "Some text to check.\n");
        service->enqueue(StandInAnswer::silent());
        json command = actionTitled(codeActionsAt(client, range(0, 0, 0)), "Check with Quelmark")["command"];
        command["workDoneToken"] = "check-1";
        const int id = client.sendRequest("workspace/executeCommand", command);
        const json begun = client.waitForMethod("$/progress");
        JCOMPARE(begun["params"]["value"]["kind"], "begin");
        JCOMPARE(begun["params"]["value"]["cancellable"], true);
        QVERIFY(service->waitForRequests(1));
        if (throughProgress)
            client.notify("window/workDoneProgress/cancel", {{"token", "check-1"}});
        else
            client.notify("$/cancelRequest", {{"id", id}});
        JCOMPARE(client.responseTo(id)["error"]["code"], -32800);
        JCOMPARE(client.waitForMethod("$/progress")["params"]["value"]["kind"], "end");
        // The server goes on, and nothing was recorded.
        QVERIFY(client.request("textDocument/codeAction", {{"textDocument", {{"uri", uri}}}, {"range", range(0, 0, 0)}})
                    .contains("result"));
        JCOMPARE(history().size(), size_t(0));
    }
};

QTEST_GUILESS_MAIN(LspServerTest)
#include "tst_lsp_server.moc"
