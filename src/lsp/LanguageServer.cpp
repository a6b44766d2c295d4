#include "lsp/LanguageServer.h"

#include "QuelmarkBuildInfo.h"
#include "checking/MainViewModel.h"
#include "checking/ResultToolCatalogue.h"
#include "core/CoreComposition.h"
#include "lsp/ModelRun.h"
#include "lsp/OfflineCheckWorker.h"
#include "offline/PersonalDictionary.h"
#include "platform/SqlitePreferencesStore.h"
#include "text/Graphemes.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

using json = nlohmann::json;

// The JSON-RPC and protocol error codes used here.
constexpr int parseError = -32700;
constexpr int invalidRequest = -32600;
constexpr int methodNotFound = -32601;
constexpr int invalidParams = -32602;
constexpr int serverNotInitialized = -32002;
constexpr int requestCancelled = -32800;

// window/showMessage types.
constexpr int errorMessage = 1;
constexpr int warningMessage = 2;
constexpr int infoMessage = 3;

constexpr auto offlineSource = "quelmark";
constexpr auto modelSource = "quelmark (model)";

QString qstring(const json &value)
{
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
}

std::string utf8(const QString &text)
{
    return text.toStdString();
}

// Moves a span along with an edit before it; false when the edit touched the span itself.
bool shifted(qsizetype &start, qsizetype &end, const LspDocument::Edit &edit)
{
    if (edit.start >= end)
        return true;
    if (edit.start + edit.removed <= start) {
        start += edit.inserted - edit.removed;
        end += edit.inserted - edit.removed;
        return true;
    }
    return false;
}

template <typename Finding> void shiftAll(QList<Finding> &findings, const LspDocument::Edit &edit)
{
    for (auto it = findings.begin(); it != findings.end();)
        it = shifted(it->start, it->end, edit) ? it + 1 : findings.erase(it);
}

// The member `key` when it is an object; an empty object otherwise (absent, null, another type).
const json &objectAt(const json &value, const char *key)
{
    static const json empty = json::object();
    if (!value.is_object())
        return empty;
    const auto found = value.find(key);
    return found != value.end() && found->is_object() ? *found : empty;
}

// The member `key` when it is a boolean; false otherwise.
bool flagAt(const json &value, const char *key)
{
    if (!value.is_object())
        return false;
    const auto found = value.find(key);
    return found != value.end() && found->is_boolean() && found->get<bool>();
}

// The prose at the start of a document: what its language is judged on (code and markup would mislead).
QString proseSample(const QString &text, ProseExtraction::DocumentKind kind)
{
    QString sample;
    for (const ProseExtraction::Paragraph &paragraph :
         ProseExtraction::paragraphs(QStringView(text).left(8192), kind)) {
        sample += paragraph.text + QLatin1Char('\n');
        if (sample.size() > 4096)
            break;
    }
    return sample;
}

bool kindWanted(const json &context, const std::string &kind)
{
    const auto only = context.find("only");
    if (only == context.end() || !only->is_array() || only->empty())
        return true;
    return std::any_of(only->begin(), only->end(), [&](const json &wanted) {
        if (!wanted.is_string())
            return false;
        const std::string prefix = wanted.get<std::string>();
        return kind == prefix || kind.rfind(prefix + ".", 0) == 0;
    });
}

} // namespace

LanguageServer::LanguageServer(CoreComposition &core, QObject *parent)
    : QObject(parent)
    , m_core(core)
    , m_worker(std::make_unique<OfflineCheckWorker>(core.offlineChecker))
{
}

LanguageServer::~LanguageServer()
{
    // A check still running stops at its next paragraph, so the session ends without waiting for it.
    for (auto &[uri, document] : m_documents)
        document.newestVersion->store(-1);
    for (const Running &running : std::as_const(m_running)) {
        if (running.run)
            running.run->cancel();
    }
}

void LanguageServer::receive(const QByteArray &bytes)
{
    m_reader.append(bytes);
    while (true) {
        const std::optional<LspMessageReader::Read> read = m_reader.next();
        if (!read)
            break;
        if (read->message) {
            handle(*read->message);
            continue;
        }
        qWarning().noquote() << "quelmark lsp:" << read->error;
        respondError(nullptr, parseError, read->error);
    }
}

void LanguageServer::inputClosed()
{
    emit finished(m_shutdown ? 0 : 1);
}

// ---- messages ----

void LanguageServer::handle(const json &message)
{
    if (!message.is_object()) {
        respondError(nullptr, invalidRequest, QStringLiteral("A message is a JSON object."));
        return;
    }
    const auto method = message.find("method");
    const auto id = message.find("id");
    const bool hasId = id != message.end() && (id->is_string() || id->is_number_integer());
    const json params = message.contains("params") ? message["params"] : json::object();
    try {
        if (method != message.end() && method->is_string()) {
            if (hasId)
                handleRequest(*id, method->get<std::string>(), params);
            else
                handleNotification(method->get<std::string>(), params);
        } else if (hasId && (message.contains("result") || message.contains("error"))) {
            handleResponse(message);
        } else {
            respondError(hasId ? *id : json(nullptr), invalidRequest,
                         QStringLiteral("A message needs a method, or an id and a result."));
        }
    } catch (const json::exception &failure) {
        qWarning().noquote() << "quelmark lsp: a message's parameters could not be read:" << failure.what();
        if (hasId && method != message.end())
            respondError(*id, invalidParams, QString::fromUtf8(failure.what()));
    }
}

void LanguageServer::handleRequest(const json &id, const std::string &method, const json &params)
{
    if (method == "initialize") {
        if (m_initialized)
            respondError(id, invalidRequest, QStringLiteral("The server is initialized already."));
        else
            respond(id, initialize(params));
        return;
    }
    if (!m_initialized) {
        respondError(id, serverNotInitialized, QStringLiteral("The server is not initialized yet."));
        return;
    }
    if (m_shutdown) {
        respondError(id, invalidRequest, QStringLiteral("The server is shutting down."));
        return;
    }
    if (method == "shutdown") {
        m_shutdown = true;
        while (!m_running.isEmpty())
            cancel(m_running.first().id);
        respond(id, nullptr);
    } else if (method == "textDocument/codeAction") {
        respond(id, codeActions(params));
    } else if (method == "workspace/executeCommand") {
        executeCommand(id, params);
    } else {
        respondError(id, methodNotFound, QStringLiteral("Unknown method %1.").arg(QString::fromStdString(method)));
    }
}

void LanguageServer::handleNotification(const std::string &method, const json &params)
{
    if (method == "exit") {
        emit finished(m_shutdown ? 0 : 1);
        return;
    }
    if (!m_initialized || m_shutdown)
        return; // notifications before initialize are dropped, as the protocol says
    if (method == "initialized") {
        if (m_clientAsksConfiguration)
            request("workspace/configuration", {{"items", {{{"section", "quelmark"}}}}},
                    [this](const json &result, bool failed) {
                        if (!failed && result.is_array() && !result.empty())
                            applySettings(result.at(0));
                    });
    } else if (method == "textDocument/didOpen") {
        didOpen(params);
    } else if (method == "textDocument/didChange") {
        didChange(params);
    } else if (method == "textDocument/didClose") {
        didClose(params);
    } else if (method == "workspace/didChangeConfiguration") {
        const json settings = params.value("settings", json());
        if ((settings.is_null() || settings.empty()) && m_clientAsksConfiguration)
            handleNotification("initialized", {}); // asks for the settings as at the start
        else
            applySettings(settings);
    } else if (method == "$/cancelRequest") {
        cancel(params.value("id", json()));
    } else if (method == "window/workDoneProgress/cancel") {
        const json token = params.value("token", json());
        for (const Running &running : std::as_const(m_running)) {
            if (running.progressToken == token && !token.is_null()) {
                cancel(running.id);
                break;
            }
        }
    }
}

void LanguageServer::handleResponse(const json &message)
{
    const json &id = message["id"];
    if (!id.is_number_integer())
        return;
    const auto awaited = m_awaited.find(id.get<std::int64_t>());
    if (awaited == m_awaited.end())
        return;
    const auto answered = std::move(awaited->second);
    m_awaited.erase(awaited);
    if (answered)
        answered(message.value("result", json()), message.contains("error"));
}

void LanguageServer::respond(const json &id, const json &result)
{
    emit send(lspFramed({{"jsonrpc", "2.0"}, {"id", id}, {"result", result}}));
}

void LanguageServer::respondError(const json &id, int code, const QString &message)
{
    emit send(lspFramed({{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", utf8(message)}}}}));
}

void LanguageServer::notify(const char *method, const json &params)
{
    emit send(lspFramed({{"jsonrpc", "2.0"}, {"method", method}, {"params", params}}));
}

void LanguageServer::request(const char *method, const json &params, std::function<void(const json &, bool)> answered)
{
    const std::int64_t id = m_nextRequestId++;
    m_awaited.emplace(id, std::move(answered));
    emit send(lspFramed({{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", params}}));
}

void LanguageServer::showMessage(int type, const QString &message)
{
    notify("window/showMessage", {{"type", type}, {"message", utf8(message)}});
}

// ---- lifecycle and configuration ----

json LanguageServer::initialize(const json &params)
{
    const json &capabilities = objectAt(params, "capabilities");
    const json &general = objectAt(capabilities, "general");
    const auto encodings = general.find("positionEncodings");
    m_encoding = encodings != general.end() && encodings->is_array()
            && std::find(encodings->begin(), encodings->end(), json("utf-8")) != encodings->end()
        ? PositionEncoding::utf8
        : PositionEncoding::utf16;
    m_clientShowsDisabled = flagAt(objectAt(objectAt(capabilities, "textDocument"), "codeAction"), "disabledSupport");
    m_clientCreatesProgress = flagAt(objectAt(capabilities, "window"), "workDoneProgress");
    const json &workspace = objectAt(capabilities, "workspace");
    m_clientAsksConfiguration = flagAt(workspace, "configuration");
    m_clientVersionsEdits = flagAt(objectAt(workspace, "workspaceEdit"), "documentChanges");
    if (params.is_object() && params.contains("initializationOptions"))
        applySettings(params["initializationOptions"]);
    m_initialized = true;

    json commands = json::array({addWordCommand, ignoreWordCommand, checkCommand, toolCommand});
    return {{"capabilities",
             {{"positionEncoding", m_encoding == PositionEncoding::utf8 ? "utf-8" : "utf-16"},
              {"textDocumentSync", {{"openClose", true}, {"change", 2}}},
              {"codeActionProvider", {{"codeActionKinds", {"quickfix", "refactor", "refactor.rewrite"}}}},
              {"executeCommandProvider", {{"commands", commands}}}}},
            {"serverInfo", {{"name", "quelmark"}, {"version", QuelmarkBuildInfo::version}}}};
}

void LanguageServer::applySettings(const json &options)
{
    if (m_settings.update(options))
        recheckAll();
}

// ---- documents ----

void LanguageServer::didOpen(const json &params)
{
    const json &item = params.at("textDocument");
    const QString uri = qstring(item.at("uri"));
    Document document{LspDocument(qstring(item.value("text", json(""))), item.value("version", 0)), {}, {}};
    document.languageId = qstring(item.value("languageId", json("")));
    document.kind = ProseExtraction::documentKind(document.languageId, uri);
    m_documents.erase(uri);
    m_documents.emplace(uri, std::move(document));
    scheduleCheck(uri, true);
}

void LanguageServer::didChange(const json &params)
{
    const json &item = params.at("textDocument");
    const auto found = m_documents.find(qstring(item.at("uri")));
    if (found == m_documents.end())
        return;
    Document &document = found->second;
    for (const json &change : params.value("contentChanges", json::array())) {
        const LspDocument::Edit edit = document.text.apply(change, m_encoding);
        shiftAll(document.offline, edit);
        shiftAll(document.model, edit);
    }
    document.text.setVersion(item.value("version", document.text.version() + 1));
    document.newestVersion->store(++document.edits);
    scheduleCheck(found->first, false);
}

void LanguageServer::didClose(const json &params)
{
    const QString uri = qstring(params.at("textDocument").at("uri"));
    const auto found = m_documents.find(uri);
    if (found == m_documents.end())
        return;
    const bool published = found->second.published;
    found->second.newestVersion->store(-1); // a check still running stops
    m_documents.erase(found);
    if (published)
        notify("textDocument/publishDiagnostics", {{"uri", utf8(uri)}, {"diagnostics", json::array()}});
}

bool LanguageServer::isChecked(const Document &document) const
{
    return document.kind != ProseExtraction::DocumentKind::Unsupported
        && m_settings.checksLanguageId(document.languageId);
}

void LanguageServer::scheduleCheck(const QString &uri, bool now)
{
    Document &document = m_documents.at(uri);
    if (!isChecked(document)) {
        document.offline.clear();
        if (document.published || !document.model.isEmpty())
            publish(uri);
        return;
    }
    if (now || m_settings.diagnosticDelay == 0) {
        startCheck(uri);
        return;
    }
    if (!document.delay) {
        document.delay = std::make_unique<QTimer>();
        document.delay->setSingleShot(true);
        connect(document.delay.get(), &QTimer::timeout, this, [this, uri] { startCheck(uri); });
    }
    document.delay->start(m_settings.diagnosticDelay);
}

void LanguageServer::startCheck(const QString &uri)
{
    const auto found = m_documents.find(uri);
    if (found == m_documents.end())
        return;
    Document &document = found->second;
    if (document.checking)
        return; // started again once the running one is done
    ParagraphCheck::Job job;
    job.text = document.text.text();
    job.kind = document.kind;
    job.version = document.edits;
    job.language = m_core.offlineChecker.languageFor(proseSample(job.text, job.kind), m_settings.language);
    const QStringList words = PersonalDictionary(m_core.preferences).words(job.language);
    job.personalWords = QSet<QString>(words.cbegin(), words.cend());
    job.memory = std::move(document.memory);
    job.newestVersion = document.newestVersion;
    document.checking = true;
    m_worker->start(std::move(job),
                    [this, uri](ParagraphCheck::Outcome outcome) { finishCheck(uri, std::move(outcome)); });
}

void LanguageServer::finishCheck(const QString &uri, ParagraphCheck::Outcome outcome)
{
    const auto found = m_documents.find(uri);
    if (found == m_documents.end())
        return;
    Document &document = found->second;
    document.checking = false;
    document.memory = std::move(outcome.memory);
    if (!outcome.failure.isEmpty()) {
        if (document.language != document.memory.language || document.published)
            showMessage(warningMessage, outcome.failure);
        document.language = document.memory.language;
        document.offline.clear();
        document.published = false;
        publish(uri);
        return;
    }
    if (!outcome.superseded && outcome.version == document.edits) {
        document.offline = std::move(outcome.findings);
        document.language = document.memory.language;
        publish(uri);
        return;
    }
    if (!document.delay || !document.delay->isActive())
        startCheck(uri);
}

void LanguageServer::recheckAll()
{
    for (auto &[uri, document] : m_documents)
        scheduleCheck(uri, true);
}

json LanguageServer::diagnosticOf(const Document &document, const ParagraphCheck::Finding &finding) const
{
    return {{"range", document.text.rangeOf(finding.start, finding.end, m_encoding)},
            {"severity", m_settings.severity},
            {"code", utf8(finding.rule)},
            {"source", offlineSource},
            {"message", utf8(finding.explanation)}};
}

json LanguageServer::diagnosticOf(const Document &document, const ModelFinding &finding) const
{
    return {{"range", document.text.rangeOf(finding.start, finding.end, m_encoding)},
            {"severity", m_settings.severity},
            {"code", utf8(finding.type)},
            {"source", modelSource},
            {"message", utf8(finding.explanation.isEmpty() ? finding.replacement : finding.explanation)}};
}

namespace {

template <typename Document>
bool reported(const Document &document, const ParagraphCheck::Finding &finding, bool offlineRules)
{
    if (!offlineRules && finding.rule != QLatin1String("spelling"))
        return false;
    return !document.ignoredWords.contains(finding.original);
}

} // namespace

void LanguageServer::publish(const QString &uri)
{
    Document &document = m_documents.at(uri);
    json diagnostics = json::array();
    for (const ParagraphCheck::Finding &finding : std::as_const(document.offline)) {
        if (reported(document, finding, m_settings.offlineRules))
            diagnostics.push_back(diagnosticOf(document, finding));
    }
    for (const ModelFinding &finding : std::as_const(document.model))
        diagnostics.push_back(diagnosticOf(document, finding));
    document.published = !diagnostics.empty();
    notify("textDocument/publishDiagnostics",
           {{"uri", utf8(uri)}, {"version", document.text.version()}, {"diagnostics", std::move(diagnostics)}});
}

// ---- code actions ----

json LanguageServer::editReplacing(const QString &uri, const Document &document,
                                   const QList<std::pair<std::pair<qsizetype, qsizetype>, QString>> &replacements) const
{
    json edits = json::array();
    for (const auto &[span, text] : replacements)
        edits.push_back(
            {{"range", document.text.rangeOf(span.first, span.second, m_encoding)}, {"newText", utf8(text)}});
    if (m_clientVersionsEdits)
        return {{"documentChanges",
                 {{{"textDocument", {{"uri", utf8(uri)}, {"version", document.text.version()}}}, {"edits", edits}}}}};
    return {{"changes", {{utf8(uri), edits}}}};
}

QString LanguageServer::modelUnavailableReason() const
{
    return m_core.offlineSettings.modelUnavailableReason();
}

json LanguageServer::codeActions(const json &params)
{
    json actions = json::array();
    const QString uri = qstring(params.at("textDocument").at("uri"));
    const auto found = m_documents.find(uri);
    if (found == m_documents.end())
        return actions;
    const Document &document = found->second;
    const json &range = params.at("range");
    const qsizetype start = document.text.offsetAt(range.at("start"), m_encoding);
    const qsizetype end = std::max(start, document.text.offsetAt(range.at("end"), m_encoding));
    const json context = params.value("context", json::object());
    const auto touches = [&](qsizetype from, qsizetype to) { return from <= end && to >= start; };

    const auto replaceAction = [&](const json &diagnostic, qsizetype from, qsizetype to, const QString &original,
                                   const QString &replacement, bool preferred) {
        const QString title
            = replacement.isEmpty() ? tr("Remove “%1”").arg(original) : tr("Replace with “%1”").arg(replacement);
        return json{{"title", utf8(title)},
                    {"kind", "quickfix"},
                    {"diagnostics", {diagnostic}},
                    {"isPreferred", preferred},
                    {"edit", editReplacing(uri, document, {{{from, to}, replacement}})}};
    };
    if (kindWanted(context, "quickfix")) {
        for (const ParagraphCheck::Finding &finding : document.offline) {
            if (!touches(finding.start, finding.end) || !reported(document, finding, m_settings.offlineRules))
                continue;
            const json diagnostic = diagnosticOf(document, finding);
            bool first = true;
            for (const QString &replacement : finding.replacements) {
                if (replacement == finding.original)
                    continue;
                actions.push_back(
                    replaceAction(diagnostic, finding.start, finding.end, finding.original, replacement, first));
                first = false;
            }
            if (finding.rule != QLatin1String("spelling"))
                continue;
            const json argument = {{"uri", utf8(uri)}, {"word", utf8(finding.original)}};
            const QString add = tr("Add “%1” to the dictionary").arg(finding.original);
            const QString ignore = tr("Ignore “%1” in this file").arg(finding.original);
            actions.push_back(
                {{"title", utf8(add)},
                 {"kind", "quickfix"},
                 {"diagnostics", {diagnostic}},
                 {"command", {{"title", utf8(add)}, {"command", addWordCommand}, {"arguments", {argument}}}}});
            actions.push_back(
                {{"title", utf8(ignore)},
                 {"kind", "quickfix"},
                 {"diagnostics", {diagnostic}},
                 {"command", {{"title", utf8(ignore)}, {"command", ignoreWordCommand}, {"arguments", {argument}}}}});
        }
        QList<std::pair<std::pair<qsizetype, qsizetype>, QString>> all;
        for (const ModelFinding &finding : document.model) {
            all.append({{finding.start, finding.end}, finding.replacement});
            if (touches(finding.start, finding.end) && finding.replacement != finding.original)
                actions.push_back(replaceAction(diagnosticOf(document, finding), finding.start, finding.end,
                                                finding.original, finding.replacement, true));
        }
        if (!all.isEmpty() && std::any_of(document.model.cbegin(), document.model.cend(), [&](const ModelFinding &f) {
                return touches(f.start, f.end);
            })) {
            actions.push_back(
                {{"title", utf8(tr("Apply all"))}, {"kind", "quickfix"}, {"edit", editReplacing(uri, document, all)}});
        }
    }

    // The model's actions; without a key or with offline checks on, offered disabled with the reason.
    const QString reason = modelUnavailableReason();
    const json argumentRange = {{"uri", utf8(uri)}, {"range", range}};
    const auto modelAction = [&](const QString &title, const char *kind, json argument) {
        json action = {{"title", utf8(title)},
                       {"kind", kind},
                       {"command",
                        {{"title", utf8(title)},
                         {"command", argument.contains("tool") ? toolCommand : checkCommand},
                         {"arguments", {std::move(argument)}}}}};
        if (!reason.isEmpty() && m_clientShowsDisabled)
            action["disabled"] = {{"reason", utf8(reason)}};
        actions.push_back(std::move(action));
    };
    if (kindWanted(context, "refactor") && !document.text.text().isEmpty())
        modelAction(tr("Check with Quelmark"), "refactor", argumentRange);
    if (end > start && kindWanted(context, "refactor.rewrite")) {
        const auto toolAction = [&](const QString &id, const QString &option = {}) {
            json argument = argumentRange;
            argument["tool"] = utf8(id);
            if (!option.isEmpty())
                argument["option"] = utf8(option);
            modelAction(toolTitle(id, option), "refactor.rewrite", std::move(argument));
        };
        toolAction(QStringLiteral("rewrite"));
        toolAction(QStringLiteral("summarize"));
        toolAction(QStringLiteral("expand"));
        for (const QString &language : ResultToolCatalogue::languages())
            toolAction(QStringLiteral("translator"), language);
        for (const QString &tone : ResultToolCatalogue::tones())
            toolAction(QStringLiteral("changeTone"), tone);
        for (const QString &style : ResultToolCatalogue::styles())
            toolAction(QStringLiteral("changeStyle"), style);
    }
    return actions;
}

QString LanguageServer::toolTitle(const QString &id, const QString &option)
{
    // The options, as the tools' names, are keys of the app's string table.
    const auto localized
        = [](const QString &key) { return QCoreApplication::translate("Localizable", qPrintable(key)); };
    if (id == QLatin1String("translator"))
        return tr("Translate to %1").arg(localized(option));
    if (id == QLatin1String("changeTone"))
        return tr("Change tone to %1").arg(localized(option));
    if (id == QLatin1String("changeStyle"))
        return tr("Change style to %1").arg(localized(option));
    const ResultTool *tool = ResultToolCatalogue::find(id);
    return tool ? localized(tool->title) : id;
}

// ---- commands ----

void LanguageServer::executeCommand(const json &id, const json &params)
{
    const QString command = qstring(params.value("command", json("")));
    const json arguments = params.value("arguments", json::array());
    const json argument = arguments.is_array() && !arguments.empty() ? arguments.at(0) : json::object();
    if (command == QLatin1String(checkCommand) || command == QLatin1String(toolCommand)) {
        runModel(id, params, command);
        return;
    }
    if (command != QLatin1String(addWordCommand) && command != QLatin1String(ignoreWordCommand)) {
        respondError(id, invalidParams, QStringLiteral("Unknown command %1.").arg(command));
        return;
    }
    const QString uri = qstring(argument.value("uri", json("")));
    const QString word = qstring(argument.value("word", json("")));
    const auto found = m_documents.find(uri);
    if (word.isEmpty() || found == m_documents.end()) {
        respondError(id, invalidParams, QStringLiteral("The command needs the uri of an open document and a word."));
        return;
    }
    if (command == QLatin1String(ignoreWordCommand)) {
        found->second.ignoredWords.insert(word);
        respond(id, nullptr);
        publish(uri);
        return;
    }
    // The dictionary of the language the document is checked in, which the app's checks share.
    const QString language = found->second.language;
    if (language.isEmpty())
        m_core.addToPersonalDictionary(proseSample(found->second.text.text(), found->second.kind), word);
    else
        PersonalDictionary(m_core.preferences).add(language, word);
    respond(id, nullptr);
    recheckAll();
}

void LanguageServer::runModel(const json &id, const json &params, const QString &command)
{
    const json arguments = params.value("arguments", json::array());
    const json argument = arguments.is_array() && !arguments.empty() ? arguments.at(0) : json::object();
    const QString uri = qstring(argument.value("uri", json("")));
    const auto found = m_documents.find(uri);
    if (found == m_documents.end() || !argument.contains("range")) {
        respondError(id, invalidParams, QStringLiteral("The command needs the uri of an open document and a range."));
        return;
    }
    if (const QString reason = modelUnavailableReason(); !reason.isEmpty()) {
        showMessage(warningMessage, reason);
        respond(id, nullptr);
        return;
    }
    const bool isTool = command == QLatin1String(toolCommand);
    const ResultTool *tool = nullptr;
    QString option;
    if (isTool) {
        tool = ResultToolCatalogue::find(qstring(argument.value("tool", json(""))));
        option = qstring(argument.value("option", json("")));
        if (!tool || !tool->needsModel() || (!tool->options.isEmpty() && !tool->options.contains(option))) {
            respondError(id, invalidParams,
                         QStringLiteral("The command names no text tool and option of this server."));
            return;
        }
    }
    Document &document = found->second;
    qsizetype start = document.text.offsetAt(argument["range"].value("start", json::object()), m_encoding);
    qsizetype end = std::max(start, document.text.offsetAt(argument["range"].value("end", json::object()), m_encoding));

    // The selection, or with none the paragraph at the cursor (its prose only, as the offline check reads it).
    std::optional<ProseExtraction::Paragraph> paragraph;
    QString text;
    if (end > start) {
        text = document.text.text().mid(start, end - start);
    } else if (!isTool) {
        for (const ProseExtraction::Paragraph &candidate :
             ProseExtraction::paragraphs(document.text.text(), document.kind)) {
            if (candidate.documentStart <= start && start <= candidate.documentEnd) {
                paragraph = candidate;
                break;
            }
        }
        if (paragraph)
            text = paragraph->text;
    }
    if (MainViewModel::isBlank(text)) {
        showMessage(infoMessage,
                    isTool ? tr("Select the text to run the tool on.")
                           : tr("There is no text to check here. Select some, or put the cursor in a paragraph."));
        respond(id, nullptr);
        return;
    }
    if (Graphemes::count(text) > MainViewModel::textLimit) {
        text = Graphemes::prefix(text, MainViewModel::textLimit);
        showMessage(infoMessage,
                    tr("Only the first %1 characters are sent: that is the most one request takes.")
                        .arg(MainViewModel::textLimit));
    }
    const auto toDocument
        = [paragraph, start](qsizetype index) { return paragraph ? paragraph->toDocument(index) : start + index; };
    const auto toDocumentEnd
        = [paragraph, start](qsizetype index) { return paragraph ? paragraph->toDocumentEnd(index) : start + index; };
    if (!paragraph)
        end = start + text.size();
    else
        std::tie(start, end) = std::pair(paragraph->toDocument(0), paragraph->toDocumentEnd(text.size()));

    auto *run = new ModelRun(m_core, this);
    m_running.append({id, run, nullptr});
    const QString title = isTool ? toolTitle(tool->id, option) : tr("Checking with Quelmark");
    beginProgress(m_running.last(), params.value("workDoneToken", json()), title);

    const int editsAtStart = document.edits;
    // Ends the request: answered, its progress over, the run gone.
    const auto finish = [this, id](const std::optional<QString> &failure) {
        const auto at = std::find_if(m_running.begin(), m_running.end(), [&](const Running &r) { return r.id == id; });
        if (at == m_running.end())
            return;
        const Running running = *at;
        m_running.erase(at);
        endProgress(running.progressToken);
        if (failure)
            respondError(id, requestCancelled, *failure);
        else
            respond(id, nullptr);
        if (running.run)
            running.run->deleteLater();
    };
    const auto unchanged = [this, uri, editsAtStart]() -> Document * {
        const auto now = m_documents.find(uri);
        if (now == m_documents.end() || now->second.edits != editsAtStart) {
            showMessage(warningMessage,
                        tr("The text changed while Quelmark was working on it, so the answer was not "
                           "used. Run it again on the text as it is now."));
            return nullptr;
        }
        return &now->second;
    };
    connect(run, &ModelRun::checked, this, [=, this](const QList<SpellIssue> &issues) {
        if (Document *now = unchanged()) {
            // The model's findings in the checked span replace those an earlier check left there.
            now->model.removeIf([&](const ModelFinding &f) { return f.start < end && f.end > start; });
            for (const SpellIssue &issue : issues) {
                const auto located = issue.locate(text);
                if (!located)
                    continue;
                now->model.append({toDocument(located->start), toDocumentEnd(located->end), issue.original,
                                   issue.replacement, SpellIssue::rawValue(issue.type), issue.explanation});
            }
            std::sort(now->model.begin(), now->model.end(),
                      [](const ModelFinding &a, const ModelFinding &b) { return a.start < b.start; });
            publish(uri);
        }
        finish(std::nullopt);
    });
    connect(run, &ModelRun::answered, this, [=, this](const QString &answer) {
        if (Document *now = unchanged())
            request("workspace/applyEdit",
                    {{"label", utf8(title)}, {"edit", editReplacing(uri, *now, {{{start, end}, answer}})}},
                    [this](const json &result, bool failed) {
                        if (failed || !flagAt(result, "applied"))
                            showMessage(warningMessage,
                                        tr("The editor did not take the new text, so the document "
                                           "is as it was. The answer is kept in the history."));
                    });
        finish(std::nullopt);
    });
    connect(run, &ModelRun::failed, this, [=, this](const QString &message) {
        showMessage(errorMessage, message);
        finish(std::nullopt);
    });
    connect(run, &ModelRun::cancelled, this, [=] { finish(QStringLiteral("Cancelled.")); });
    if (isTool)
        run->runTool(text, *tool, option);
    else
        run->check(text);
}

void LanguageServer::beginProgress(Running &running, const json &workDoneToken, const QString &title)
{
    const json begin = {{"kind", "begin"}, {"title", utf8(title)}, {"cancellable", true}};
    if (!workDoneToken.is_null()) {
        running.progressToken = workDoneToken;
        m_begunProgress.insert(QString::fromStdString(workDoneToken.dump()));
        notify("$/progress", {{"token", workDoneToken}, {"value", begin}});
        return;
    }
    if (!m_clientCreatesProgress)
        return;
    const json token = "quelmark/" + std::to_string(m_nextRequestId);
    running.progressToken = token;
    const json id = running.id;
    request("window/workDoneProgress/create", {{"token", token}}, [this, id, token, begin](const json &, bool failed) {
        const bool stillRunning
            = std::any_of(m_running.cbegin(), m_running.cend(), [&](const Running &r) { return r.id == id; });
        if (!failed && stillRunning) {
            m_begunProgress.insert(QString::fromStdString(token.dump()));
            notify("$/progress", {{"token", token}, {"value", begin}});
        }
    });
}

void LanguageServer::endProgress(const json &token, const QString &message)
{
    if (token.is_null() || !m_begunProgress.remove(QString::fromStdString(token.dump())))
        return; // never begun: the editor had not yet answered when the work ended
    json value = {{"kind", "end"}};
    if (!message.isEmpty())
        value["message"] = utf8(message);
    notify("$/progress", {{"token", token}, {"value", value}});
}

void LanguageServer::cancel(const json &id)
{
    const auto at = std::find_if(m_running.begin(), m_running.end(), [&](const Running &r) { return r.id == id; });
    if (at == m_running.end())
        return;
    const Running running = *at;
    m_running.erase(at);
    if (running.run) {
        running.run->disconnect(this);
        running.run->cancel();
        running.run->deleteLater();
    }
    endProgress(running.progressToken);
    respondError(id, requestCancelled, QStringLiteral("Cancelled."));
}
