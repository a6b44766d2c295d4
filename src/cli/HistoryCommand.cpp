#include "cli/CliCommands.h"
#include "cli/CliOutput.h"

#include "core/CoreComposition.h"

namespace {

const char *historyUsage = "Usage: quelmark-cli history [--json]\n"
                           "\n"
                           "Lists the stored history entries, newest first: id, date, number of steps and a preview.\n"
                           "\n"
                           "  --json   print a JSON array of the stored entry objects\n";

} // namespace

int CliCommands::history(const QStringList &args, CoreComposition &core)
{
    bool json = false;
    for (const QString &arg : args) {
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            CliOutput::out() << historyUsage;
            return recorded;
        }
        if (arg == QLatin1String("--json")) {
            json = true;
            continue;
        }
        CliOutput::err() << "quelmark-cli history: unexpected argument '" << arg << "'\n\n" << historyUsage;
        return usageError;
    }

    const auto &entries = core.history.dataset();
    if (json)
        CliOutput::printHistoryJson(entries);
    else
        CliOutput::printHistoryReadable(entries);
    return recorded;
}
