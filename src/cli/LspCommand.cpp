#include "cli/CliCommands.h"
#include "cli/CliOutput.h"

#include "core/CoreComposition.h"
#include "lsp/LanguageServer.h"
#include "lsp/StdioChannel.h"

#include <QCoreApplication>

#include <csignal>

namespace {

const char *lspUsage
    = "Usage: quelmark-cli lsp [--stdio]\n"
      "\n"
      "Runs the language server: the Language Server Protocol 3.17 on standard input and output, for\n"
      "editors (Neovim, Helix, Kate, Emacs, VS Code, ...). Plain text, Markdown, Git commit messages and\n"
      "the comments of C, C++, Python, JavaScript/TypeScript, Rust, Go and shell files get the offline\n"
      "check's spelling and rules as diagnostics while you type, with quick fixes: the suggestions, adding\n"
      "the word to your personal dictionary (shared with the app) and ignoring it in the file. Code actions\n"
      "check a paragraph or a selection with the model and run the text tools (Rewrite, Summarize, Expand,\n"
      "Translate, Change tone, Change style) on a selection; each is recorded in the history. The key,\n"
      "service and history are the app's.\n"
      "\n"
      "Settings (initializationOptions, or workspace/didChangeConfiguration, under \"quelmark\"):\n"
      "  language            \"auto\" (default: each document's own) or a tag such as \"en-GB\"\n"
      "  fileTypes           the editor's language ids to check (default: all of the above)\n"
      "  diagnosticSeverity  \"error\", \"warning\", \"information\" (default) or \"hint\"\n"
      "  offlineRules        false: spelling only (default: true)\n"
      "  diagnosticDelay     milliseconds of quiet before a changed document is checked (default: 150)\n"
      "\n"
      "Only protocol is written to standard output; messages go to standard error.\n"
      "Exit status: 0 after 'shutdown' and 'exit', 1 when the editor exits or goes away without 'shutdown'.\n";

} // namespace

int CliCommands::lsp(const QStringList &args, CoreComposition &core)
{
    for (const QString &arg : args) {
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            CliOutput::out() << lspUsage;
            CliOutput::out().flush();
            return recorded;
        }
        if (arg != QLatin1String("--stdio")) { // what editors commonly pass
            CliOutput::err() << "quelmark-cli lsp: unknown option '" << arg << "'\n\n" << lspUsage;
            return usageError;
        }
    }
    // An editor that goes away mid-write ends the session through the closed input, not a signal.
    std::signal(SIGPIPE, SIG_IGN);
    StdioChannel channel;
    LanguageServer server(core);
    QObject::connect(&server, &LanguageServer::send, &channel, [&](const QByteArray &bytes) {
        if (!channel.write(bytes))
            QCoreApplication::exit(1);
    });
    QObject::connect(&channel, &StdioChannel::received, &server, &LanguageServer::receive);
    QObject::connect(&channel, &StdioChannel::closed, &server, &LanguageServer::inputClosed);
    QObject::connect(
        &server, &LanguageServer::finished, &server, [](int status) { QCoreApplication::exit(status); },
        Qt::QueuedConnection);
    return QCoreApplication::exec();
}
