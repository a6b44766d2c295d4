// quelmark-cli: the app's view models without a window, on the same history and configuration.

#include "cli/CliCommands.h"
#include "cli/CliOutput.h"
#include "QuelmarkBuildInfo.h"
#include "core/CoreComposition.h"
#include "core/DesktopPlatform.h"

#include <QCoreApplication>

#include <csignal>
#include <QStringList>

namespace {

const char *usage
    = "Usage: quelmark-cli COMMAND [OPTIONS]\n"
      "\n"
      "Commands:\n"
      "  check [--json] [TEXT]     check TEXT (or standard input) and record it in the history\n"
      "  history [--json]          list the stored history, newest first\n"
      "  tool ENTRY_ID TOOL [...]  run a text tool on a stored entry (translate, summarize, ...)\n"
      "  review ENTRY_ID DECISIONS accept or reject the open issues of a stored entry\n"
      "  speak [TEXT]              read TEXT (or standard input) aloud; --voices lists the voices\n"
      "  lsp                       run the language server for editors on standard input and output\n"
      "\n"
      "Run 'quelmark-cli COMMAND --help' for the options of one command, 'quelmark-cli --version' for the\n"
      "version.\n";

// Whether the command sends a request to the service and so needs its key. Help, a review and a
// check made on this computer send nothing, and the secret store is not asked for them.
bool needsServiceKey(const QString &command, const QStringList &args)
{
    if (args.contains(QLatin1String("--help")) || args.contains(QLatin1String("-h")))
        return false;
    if (command == QLatin1String("check"))
        return !args.contains(QLatin1String("--offline"));
    return command == QLatin1String("tool") || command == QLatin1String("lsp");
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // A file grown past the size limit fails the write (and is reported) instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    // Diagnostic lines read exactly as written; QT_MESSAGE_PATTERN="%{category}: %{message}" shows
    // which folder wrote each, and QT_LOGGING_RULES filters them.
    qSetMessagePattern(QStringLiteral("%{message}"));
    QCoreApplication::setOrganizationName(QString());
    QCoreApplication::setApplicationName(QStringLiteral("Quelmark"));

    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty() || args.first() == QLatin1String("--help") || args.first() == QLatin1String("-h")) {
        (args.isEmpty() ? CliOutput::err() : CliOutput::out()) << usage;
        return args.isEmpty() ? CliCommands::usageError : 0;
    }
    if (args.first() == QLatin1String("--version")) {
        CliOutput::out() << "quelmark-cli " << QuelmarkBuildInfo::version << "\n";
        return 0;
    }
    // The same preferences file, history and settings as the app, shared safely while both run.
    DesktopPlatform desktop;
    CoreComposition core(desktop.platform());

    const QString command = args.takeFirst();
    // A command that sends a request uses the key the app's settings saved; the secret store is asked
    // only then (on a machine without a desktop session, asking is what prints a complaint), and not
    // when the environment gives the key anyway.
    if (needsServiceKey(command, args) && !ServiceSettings::environmentSetsKey())
        core.serviceSettings.loadAndWait();
    int status = -1;
    if (command == QLatin1String("check"))
        status = CliCommands::check(args, core);
    else if (command == QLatin1String("tool"))
        status = CliCommands::tool(args, core);
    else if (command == QLatin1String("review"))
        status = CliCommands::review(args, core);
    if (status >= 0) {
        // What was printed is only kept if it reached the file; a full disk or a lock held past
        // the wait is said, and the command fails.
        if (status == CliCommands::recorded && (!core.history.isSaved() || !desktop.preferences.isOnDisk())) {
            CliOutput::err()
                << "quelmark-cli: the history could not be written to " << desktop.preferences.filePath()
                << " (the disk may be full, its folder read-only, or another program holds the file); the result above was"
                   " not saved\n";
            return CliCommands::notRecorded;
        }
        return status;
    }
    if (command == QLatin1String("history"))
        return CliCommands::history(args, core);
    if (command == QLatin1String("speak"))
        return CliCommands::speak(args, core);
    if (command == QLatin1String("lsp"))
        return CliCommands::lsp(args, core);

    CliOutput::err() << "quelmark-cli: unknown command '" << command << "'\n\n" << usage;
    return CliCommands::usageError;
}
