/*
 * Runs one check from the command line, from arguments to printed entry. Arguments and text are
 * validated before the view model is made, so a usage error starts no check. The view model
 * reports its end by signal, and a local event loop turns that into a blocking call with an exit
 * status. Usage errors and the offline notice are written to err(), apart from the entry.
 */
#include "cli/CliCommands.h"
#include "cli/CliInput.h"
#include "cli/CliOutput.h"

#include "text/Graphemes.h"
#include "checking/MainViewModel.h"
#include "core/CoreComposition.h"
#include "platform/SqlitePreferencesStore.h"

#include <QEventLoop>

namespace {

// %1 is the character limit of a check.
const char *checkUsageTemplate
    = "Usage: quelmark-cli check [--json] [--offline] [--language TAG] [TEXT]\n"
      "\n"
      "Checks TEXT, or standard input when TEXT is absent or '-', exactly as the app's Check button does,\n"
      "and records the result in the history. The text is sent as read, not trimmed, and may hold at most\n"
      "%1 characters and something other than white space. Without an API key, or with the app's offline\n"
      "setting on, the check runs offline.\n"
      "\n"
      "  --json           print the new history entry as its stored JSON object\n"
      "  --offline        check on this computer: spelling with the installed dictionaries, and common\n"
      "                   mistakes beyond spelling in English and Turkish; nothing is sent\n"
      "  --language TAG   the language of an offline check (en, en-GB, tr, de, ...); default: the text's own\n"
      "\n"
      "Exit status: 0 when an entry was recorded, 1 when the check ended without one, 2 for usage errors.\n";

QString checkUsage()
{
    // arg() fills the lowest-numbered place marker, so the template should hold no other percent
    // sign followed by a digit.
    return QString::fromUtf8(checkUsageTemplate).arg(MainViewModel::textLimit);
}

} // namespace

int CliCommands::check(const QStringList &args, CoreComposition &core)
{
    bool json = false;
    bool offline = false;
    QString language;
    std::optional<QString> text;
    for (qsizetype index = 0; index < args.size(); ++index) {
        const QString &arg = args.at(index);
        // Help takes effect when the loop reaches it, so a bad option before it is reported
        // instead. The code `recorded` serves as plain success here.
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            CliOutput::out() << checkUsage();
            return recorded;
        }
        if (arg == QLatin1String("--json")) {
            json = true;
        } else if (arg == QLatin1String("--offline")) {
            offline = true;
        } else if (arg == QLatin1String("--language")) {
            // Tested before the index moves on, so a missing tag is never read past the end of the
            // list.
            if (index + 1 >= args.size() || args.at(index + 1).isEmpty()) {
                CliOutput::err() << "quelmark-cli check: --language needs a language tag such as en or tr\n\n"
                                 << checkUsage();
                return usageError;
            }
            // Stepping the index keeps the tag from being taken as the text: in "--language tr
            // Merhaba" the loop goes on at index 2. When the option is repeated, the last tag
            // counts.
            language = args.at(++index);
        } else if (arg.startsWith(QLatin1String("--"))) {
            // Only a double dash marks an option, so a lone "-" passes on to the text branch.
            CliOutput::err() << "quelmark-cli check: unknown option '" << arg << "'\n\n" << checkUsage();
            return usageError;
        } else if (!text) {
            // The optional tells an absent text from an empty one, so an empty argument still
            // counts as the text and a second one is refused.
            text = arg;
        } else {
            CliOutput::err() << "quelmark-cli check: give the text as one argument (quote it)\n\n" << checkUsage();
            return usageError;
        }
    }
    // Done after the loop, so a wrong option is reported without waiting for standard input.
    text = CliInput::textOrStandardInput(text);

    const qsizetype length = Graphemes::count(*text);
    // A text of exactly the limit is accepted.
    if (length > MainViewModel::textLimit) {
        CliOutput::err() << "quelmark-cli check: the text has " << length << " characters; at most "
                         << MainViewModel::textLimit << " can be checked\n";
        return usageError;
    }
    if (MainViewModel::isBlank(*text)) {
        CliOutput::err() << "quelmark-cli check: the text is empty or only white space; there is nothing to check\n";
        return usageError;
    }

    MainViewModel viewModel(core.assistant, core.history, core.preferences);
    // The offline setup, language and text must all be in place before check() is called.
    viewModel.setOfflineChecking(&core.offlineChecker, &core.offlineSettings);
    viewModel.setForceOffline(offline);
    viewModel.setOfflineLanguage(language);
    viewModel.setText(*text);

    QEventLoop loop;
    bool wasRecorded = false;
    // Connected before the check starts, so its end is not missed. The lambda writes to locals by
    // reference, which is valid because the loop runs inside this function.
    QObject::connect(&viewModel, &MainViewModel::checkFinished, &loop, [&](bool ok) {
        wasRecorded = ok;
        loop.quit();
    });
    if (!viewModel.check())
        return notRecorded; // the guard above makes this unreachable; never wait for a check that did not start
    loop.exec();

    // Both conditions matter: the flag says how the check ended, and the result is dereferenced
    // below.
    if (!wasRecorded || !viewModel.selectedResult())
        return notRecorded;
    // Kept off the entry's output, so the notice does not mix with the JSON.
    if (!viewModel.offlineNotice().isEmpty())
        CliOutput::err() << viewModel.offlineNotice() << "\n";
    if (json)
        CliOutput::printEntryJson(*viewModel.selectedResult());
    else
        CliOutput::printEntryReadable(*viewModel.selectedResult());
    return recorded;
}
