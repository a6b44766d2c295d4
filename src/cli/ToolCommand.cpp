#include "cli/CliCommands.h"
#include "cli/CliEntryLookup.h"
#include "cli/CliOutput.h"

#include "checking/ResultToolsViewModel.h"
#include "checking/ResultViewModel.h"
#include "core/CoreComposition.h"
#include "platform/MemoryClipboard.h"

#include <QEventLoop>

#include <functional>

namespace {

const char *toolUsage =
    "Usage: quelmark-cli tool ENTRY_ID TOOL [--language L | --style S | --tone T] [--json]\n"
    "\n"
    "Opens the history entry on its last step, as the result screen does, and runs TOOL on its text:\n"
    "  translator --language L, changeStyle --style S, changeTone --tone T,\n"
    "  summarize, expand, rewrite, readabilityAnalysis, sentimentAnalysis\n"
    "The new step is added to the entry and printed; the two analyses print their answer instead.\n"
    "\n"
    "  --json   print the updated entry as its stored JSON object (analyses: {\"title\",\"message\"})\n"
    "\n"
    "Exit status: 0 when the tool answered, 1 when the request ended without an answer or the entry cannot\n"
    "be read (it is left as stored), 2 for usage errors.\n";

struct ToolChoice {
    QString option;                 // the option naming the tool's parameter, or empty
    const QStringList *choices = nullptr;
    std::function<void(ResultToolsViewModel &, const QString &)> run;
};

std::optional<ToolChoice> toolNamed(const QString &raw)
{
    using VM = ResultToolsViewModel;
    if (raw == QLatin1String("translator"))
        return ToolChoice{QStringLiteral("--language"), &VM::langs(), [](VM &vm, const QString &v) { vm.requestTranslation(v); }};
    if (raw == QLatin1String("changeStyle"))
        return ToolChoice{QStringLiteral("--style"), &VM::styles(), [](VM &vm, const QString &v) { vm.requestStyleChange(v); }};
    if (raw == QLatin1String("changeTone"))
        return ToolChoice{QStringLiteral("--tone"), &VM::tones(), [](VM &vm, const QString &v) { vm.requestToneChange(v); }};
    if (raw == QLatin1String("summarize"))
        return ToolChoice{{}, nullptr, [](VM &vm, const QString &) { vm.requestSummary(); }};
    if (raw == QLatin1String("expand"))
        return ToolChoice{{}, nullptr, [](VM &vm, const QString &) { vm.requestExpansion(); }};
    if (raw == QLatin1String("rewrite"))
        return ToolChoice{{}, nullptr, [](VM &vm, const QString &) { vm.requestRewrite(); }};
    if (raw == QLatin1String("readabilityAnalysis"))
        return ToolChoice{{}, nullptr, [](VM &vm, const QString &) { vm.requestReadabilityAnalysis(); }};
    if (raw == QLatin1String("sentimentAnalysis"))
        return ToolChoice{{}, nullptr, [](VM &vm, const QString &) { vm.requestSentimentAnalysis(); }};
    return std::nullopt;
}

int usageFailure(const QString &message)
{
    CliOutput::err() << "quelmark-cli tool: " << message << "\n\n" << toolUsage;
    return CliCommands::usageError;
}

} // namespace

int CliCommands::tool(QStringList args, CoreComposition &core)
{
    bool json = false;
    QStringList positional;
    QString optionName;
    QString optionValue;
    for (int i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            CliOutput::out() << toolUsage;
            return recorded;
        }
        if (arg == QLatin1String("--json")) {
            json = true;
        } else if (arg == QLatin1String("--language") || arg == QLatin1String("--style") || arg == QLatin1String("--tone")) {
            if (!optionName.isEmpty())
                return usageFailure(QStringLiteral("give at most one of --language, --style and --tone"));
            if (i + 1 >= args.size())
                return usageFailure(arg + QStringLiteral(" needs a value"));
            optionName = arg;
            optionValue = args.at(++i);
        } else if (arg.startsWith(QLatin1String("--"))) {
            return usageFailure(QStringLiteral("unknown option '%1'").arg(arg));
        } else {
            positional.append(arg);
        }
    }
    if (positional.size() != 2)
        return usageFailure(QStringLiteral("give an entry id and a tool"));

    const auto choice = toolNamed(positional.at(1));
    if (!choice)
        return usageFailure(QStringLiteral("unknown tool '%1'").arg(positional.at(1)));
    if (optionName != choice->option) {
        if (choice->option.isEmpty())
            return usageFailure(QStringLiteral("%1 takes no %2").arg(positional.at(1), optionName));
        return usageFailure(QStringLiteral("%1 needs %2").arg(positional.at(1), choice->option));
    }
    if (choice->choices && !choice->choices->contains(optionValue)) {
        CliOutput::err() << "quelmark-cli tool: '" << optionValue << "' is not one of the values of " << optionName
                         << ":\n";
        for (const QString &value : *choice->choices)
            CliOutput::err() << "  " << value << "\n";
        return usageError;
    }

    const EntryRead entry = CliEntryLookup::find(core.history, positional.at(0));
    if (!entry)
        return CliEntryLookup::reportUnusable(QStringLiteral("tool"), positional.at(0), entry.error());

    ResultViewModel result(*entry, core.assistant, core.history);
    // The core's analytics and speech, as the window's tools panel has them; a command line has no
    // desktop clipboard, and none of the tools it runs copies.
    MemoryClipboard clipboard;
    ResultToolsViewModel tools(result.isRunning(), clipboard, core.analytics, core.speech, core.notifications);
    tools.setText(result.text());

    QEventLoop loop;
    bool sent = false;
    bool changed = false;
    tools.setReturnResult([&](const ResultToolResponseModel &request) {
        sent = true;
        result.runTool(request);
    });
    QObject::connect(&result, &ResultViewModel::toolFinished, &loop, [&](bool stepAdded) {
        changed = stepAdded;
        loop.quit();
    });

    choice->run(tools, optionValue);
    if (tools.showExpandAlert()) {
        CliOutput::err() << "quelmark-cli tool: The text is too long for expansion.\n";
        return usageError;
    }
    if (!sent)
        return notRecorded;
    loop.exec();

    if (result.showPopup()) {
        if (json) {
            nlohmann::ordered_json answer;
            answer["title"] = result.popupTitle().toStdString();
            answer["message"] = result.popupMessage().toStdString();
            CliOutput::out() << QString::fromStdString(answer.dump()) << "\n";
        } else {
            CliOutput::out() << result.popupTitle() << ":\n" << result.popupMessage() << "\n";
        }
        CliOutput::out().flush();
        return recorded;
    }
    if (!changed) {
        // The answer came, but the entry was deleted or damaged by another program meanwhile.
        if (const EntryRead now = core.history.entryWithId(entry->id); !now)
            CliEntryLookup::reportUnusable(QStringLiteral("tool"), positional.at(0), now.error());
        return notRecorded;
    }
    if (json)
        CliOutput::printEntryJson(result.result());
    else
        CliOutput::printStepReadable(result.result().steps.last());
    return recorded;
}
