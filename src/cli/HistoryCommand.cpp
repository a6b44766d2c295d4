/*
 * Lists the stored history, whole or narrowed by a search. The arguments are read first, and a
 * wrong one ends the command before the history is touched. A search then yields positions in the
 * dataset, and the printers in CliOutput read and print the entries at those positions.
 */
#include "cli/CliCommands.h"
#include "cli/CliOutput.h"

#include "core/CoreComposition.h"

namespace {

const char *historyUsage
    = "Usage: quelmark-cli history [--json] [--search WORDS...]\n"
      "\n"
      "Lists the stored history entries, newest first: id, date, number of steps and a preview.\n"
      "\n"
      "  --json              print a JSON array of the stored entry objects\n"
      "  --search WORDS...   list only the entries whose original, corrected or any step's text\n"
      "                      holds every word (ignoring case and accents; the last word also\n"
      "                      matches the start of a word), as the history screen's search finds them\n";

} // namespace

int CliCommands::history(const QStringList &args, CoreComposition &core)
{
    bool json = false;
    std::optional<QString> search;
    for (const QString &arg : args) {
        // Tested before the options, so once a search has begun only words starting with "--" are
        // taken as options; "-h" is then a word to look for. "--search red fox --json" searches
        // for " red fox" and still prints JSON.
        if (search && !arg.startsWith(QLatin1String("--"))) {
            search->append(QLatin1Char(' ') + arg); // every word after --search
            continue;
        }
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            CliOutput::out() << historyUsage;
            return recorded;
        }
        if (arg == QLatin1String("--json")) {
            json = true;
            continue;
        }
        if (arg == QLatin1String("--search")) {
            // Set but empty, which marks the search as begun; a repeated --search drops the words
            // gathered so far.
            search = QString();
            continue;
        }
        CliOutput::err() << "quelmark-cli history: unexpected argument '" << arg << "'\n\n" << historyUsage;
        return usageError;
    }

    if (search && search->trimmed().isEmpty()) {
        CliOutput::err() << "quelmark-cli history: --search needs the words to look for\n\n" << historyUsage;
        return usageError;
    }
    // Left unset without a search, which the printers take as all entries; a search that finds
    // nothing sets an empty list instead.
    std::optional<QList<qsizetype>> found;
    if (search) {
        core.history.indexAll(); // a history from an older version is indexed once, here
        found = core.history.search(*search);
    }
    const auto &entries = core.history.dataset();
    if (json)
        CliOutput::printHistoryJson(entries, found);
    else
        CliOutput::printHistoryReadable(entries, found);
    return recorded;
}
