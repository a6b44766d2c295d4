#pragma once

#include "lsp/LspDocument.h"
#include "lsp/LspMessageReader.h"
#include "lsp/LspSettings.h"
#include "lsp/ParagraphCheck.h"
#include "lsp/ProseExtraction.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QTimer>

#include <functional>
#include <map>
#include <memory>

#include <nlohmann/json.hpp>

class CoreComposition;
class ModelRun;
class OfflineCheckWorker;

// The Language Server Protocol 3.17 on the core's parts: the editor's messages come in as bytes,
// the server's go out as framed bytes. Prose documents get the offline check's diagnostics as they
// change; code actions fix them, teach the personal dictionary, ask the model to check a paragraph
// or a selection, and run the text tools on a selection.
class LanguageServer : public QObject {
    Q_OBJECT
public:
    explicit LanguageServer(CoreComposition &core, QObject *parent = nullptr);
    ~LanguageServer() override;

    void receive(const QByteArray &bytes);
    // The editor closed its end without asking the server to exit.
    void inputClosed();

    // The command names executeCommand takes.
    static constexpr auto addWordCommand = "quelmark.addToDictionary";
    static constexpr auto ignoreWordCommand = "quelmark.ignoreInFile";
    static constexpr auto checkCommand = "quelmark.check";
    static constexpr auto toolCommand = "quelmark.tool";

signals:
    void send(const QByteArray &framed);
    // The session is over: `exit` came (0 after `shutdown`, 1 without), or the input ended.
    void finished(int exitCode);

private:
    // A span of a document a finding of the model covers, moved along with the edits after it.
    struct ModelFinding {
        qsizetype start = 0;
        qsizetype end = 0;
        QString original;
        QString replacement;
        QString type;
        QString explanation;
    };
    struct Document {
        LspDocument text;
        QString languageId;
        ProseExtraction::DocumentKind kind = ProseExtraction::DocumentKind::Unsupported;
        QString language; // of the last offline check
        QList<ParagraphCheck::Finding> offline;
        QList<ModelFinding> model;
        QSet<QString> ignoredWords;
        ParagraphCheck::Memory memory;
        std::shared_ptr<std::atomic<int>> newestVersion = std::make_shared<std::atomic<int>>(0);
        std::unique_ptr<QTimer> delay;
        bool checking = false;
        bool checkAgain = false;
        bool published = false;
        int edits = 0; // counts every change, whatever version the editor gives
    };
    // A request to the model the editor is waiting for.
    struct Running {
        nlohmann::json id;
        QPointer<ModelRun> run;
        nlohmann::json progressToken;
    };

    void handle(const nlohmann::json &message);
    void handleRequest(const nlohmann::json &id, const std::string &method, const nlohmann::json &params);
    void handleNotification(const std::string &method, const nlohmann::json &params);
    void handleResponse(const nlohmann::json &message);

    void respond(const nlohmann::json &id, const nlohmann::json &result);
    void respondError(const nlohmann::json &id, int code, const QString &message);
    void notify(const char *method, const nlohmann::json &params);
    void request(const char *method, const nlohmann::json &params,
                 std::function<void(const nlohmann::json &result, bool failed)> answered = {});
    void showMessage(int type, const QString &message);

    nlohmann::json initialize(const nlohmann::json &params);
    void applySettings(const nlohmann::json &options);
    void didOpen(const nlohmann::json &params);
    void didChange(const nlohmann::json &params);
    void didClose(const nlohmann::json &params);

    bool isChecked(const Document &document) const;
    void scheduleCheck(const QString &uri, bool now);
    void startCheck(const QString &uri);
    void finishCheck(const QString &uri, ParagraphCheck::Outcome outcome);
    void recheckAll();
    void publish(const QString &uri);
    nlohmann::json diagnosticOf(const Document &document, const ParagraphCheck::Finding &finding) const;
    nlohmann::json diagnosticOf(const Document &document, const ModelFinding &finding) const;

    nlohmann::json codeActions(const nlohmann::json &params);
    // "Rewrite", "Translate to Turkish": a tool's action as the editor lists it.
    static QString toolTitle(const QString &id, const QString &option);
    nlohmann::json editReplacing(const QString &uri, const Document &document,
                                 const QList<std::pair<std::pair<qsizetype, qsizetype>, QString>> &replacements) const;
    // Why the model cannot be asked now; empty when it can.
    QString modelUnavailableReason() const;
    void executeCommand(const nlohmann::json &id, const nlohmann::json &params);
    void runModel(const nlohmann::json &id, const nlohmann::json &params, const QString &command);
    void beginProgress(Running &running, const nlohmann::json &workDoneToken, const QString &title);
    void endProgress(const nlohmann::json &token, const QString &message = {});
    void cancel(const nlohmann::json &id);

    CoreComposition &m_core;
    std::unique_ptr<OfflineCheckWorker> m_worker;
    LspMessageReader m_reader;
    LspSettings m_settings;
    PositionEncoding m_encoding = PositionEncoding::utf16;
    bool m_initialized = false;
    bool m_shutdown = false;
    bool m_clientShowsDisabled = false;
    bool m_clientCreatesProgress = false;
    bool m_clientAsksConfiguration = false;
    bool m_clientVersionsEdits = false;
    std::map<QString, Document> m_documents;
    std::int64_t m_nextRequestId = 1;
    std::map<std::int64_t, std::function<void(const nlohmann::json &, bool)>> m_awaited;
    QList<Running> m_running;
    QSet<QString> m_begunProgress; // tokens, as JSON text
};
