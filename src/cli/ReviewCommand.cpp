/*
 * Settles the open issues of a stored entry from a single argument, without a window. The
 * decisions are checked for form before the entry is looked up, and for their number once the
 * review session is open. They are then made in that session, and only a review with nothing left
 * open is applied to the entry and printed. Each earlier exit leaves before applyFinishedReview()
 * is called.
 */
#include "cli/CliCommands.h"
#include "cli/CliEntryLookup.h"
#include "cli/CliOutput.h"

#include "checking/ResultViewModel.h"
#include "checking/SpellReviewSession.h"
#include "core/CoreComposition.h"

namespace {

const char *reviewUsage
    = "Usage: quelmark-cli review ENTRY_ID DECISIONS [--json]\n"
      "\n"
      "Opens the history entry as the result screen does and decides its open issues:\n"
      "  all        accept every open issue\n"
      "  a, r, ...  a string of 'a' (accept) and 'r' (reject), applied to the first open issue in turn\n"
      "When no issue is left open, the reviewed text and the accepted issues are stored in the step and\n"
      "the updated entry is printed.\n"
      "\n"
      "  --json   print the updated entry as its stored JSON object\n"
      "\n"
      "Exit status: 0 when the review was finished and stored, 1 when issues are left open (nothing is\n"
      "stored), the entry has no open review or cannot be read (it is left as stored), 2 for usage errors.\n";

int usageFailure(const QString &message)
{
    CliOutput::err() << "quelmark-cli review: " << message << "\n\n" << reviewUsage;
    return CliCommands::usageError;
}

} // namespace

int CliCommands::review(const QStringList &args, CoreComposition &core)
{
    bool json = false;
    QStringList positional;
    for (const QString &arg : args) {
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            CliOutput::out() << reviewUsage;
            return recorded;
        }
        if (arg == QLatin1String("--json"))
            json = true;
        else if (arg.startsWith(QLatin1String("--")))
            return usageFailure(QStringLiteral("unknown option '%1'").arg(arg));
        else
            positional.append(arg);
    }
    if (positional.size() != 2)
        return usageFailure(QStringLiteral("give an entry id and the decisions"));
    const QString decisions = positional.at(1);
    const bool acceptAll = decisions == QLatin1String("all");
    if (!acceptAll) {
        // An empty string passes this check: it decides nothing, so the command later ends with
        // the issues still open.
        for (const QChar c : decisions) {
            if (c != QLatin1Char('a') && c != QLatin1Char('r'))
                return usageFailure(QStringLiteral("decisions are 'all' or a string of 'a' and 'r'"));
        }
    }

    const EntryRead entry = CliEntryLookup::find(core.history, positional.at(0));
    if (!entry)
        return CliEntryLookup::reportUnusable(QStringLiteral("review"), positional.at(0), entry.error());

    ResultViewModel result(*entry, core.assistant, core.history);
    SpellReviewSession *session = result.lastReviewSession();
    // There may be no session at all, so the pointer is tested before its count is read.
    if (!session || session->pendingCount() == 0) {
        CliOutput::err() << "quelmark-cli review: the entry has no open issues to review\n";
        return notRecorded;
    }
    // Checked before the first decision is made. With three open issues "aara" is refused as a
    // usage error, while "aar" can settle them all and "aa" goes on to end with one still open.
    if (!acceptAll && decisions.size() > session->pendingCount())
        return usageFailure(QStringLiteral("%1 decisions given, but only %2 issues are open")
                                .arg(decisions.size())
                                .arg(session->pendingCount()));

    if (acceptAll) {
        session->acceptAll();
    } else {
        // The letters carry no issue number: each acts on the issue that has the session's focus
        // at that moment, so their order matters.
        for (const QChar c : decisions) {
            if (c == QLatin1Char('a'))
                session->acceptFocused();
            else
                session->rejectFocused();
        }
    }

    // The decisions so far are held by the session, which ends with this function.
    if (session->pendingCount() > 0) {
        CliOutput::err() << "quelmark-cli review: " << session->pendingCount()
                         << " issues are still open; nothing was stored\n";
        return notRecorded;
    }
    if (!result.applyFinishedReview()) {
        // Deleted or damaged by another program while the decisions were made.
        const EntryRead now = core.history.entryWithId(entry->id);
        // error() may be read only when the lookup failed, so an entry that can be read again is
        // reported as missing. The exit code returned here is ignored: the id was good when the
        // command began, so this counts as a failure and not as a usage error.
        CliEntryLookup::reportUnusable(QStringLiteral("review"), positional.at(0),
                                       now ? EntryReadFailure::missing : now.error());
        return notRecorded;
    }

    // Printed from the view model, since the entry read at the start is the state before the
    // review.
    if (json)
        CliOutput::printEntryJson(result.result());
    else
        CliOutput::printEntryReadable(result.result());
    return recorded;
}
