#include "cli/CliCommands.h"
#include "cli/CliEntryLookup.h"
#include "cli/CliOutput.h"

#include "assistant/AssistantCall.h"
#include "checking/ResultToolCatalogue.h"
#include "checking/ResultToolsViewModel.h"
#include "checking/ResultViewModel.h"
#include "core/CoreComposition.h"
#include "platform/MemoryClipboard.h"

#include <QEventLoop>

namespace {

// Prints a plain answer as it arrives, exactly as the step it becomes will hold it: the quotes a
// step drops around an answer (see ResultViewModel::stripQuotes) are never printed, so a closing
// quote is held back until more text follows it.
class ArrivingAnswerPrinter {
public:
    explicit ArrivingAnswerPrinter(QString title)
        : m_title(std::move(title))
    {
    }

    void print(QString added)
    {
        if (!m_seenAny && !added.isEmpty()) {
            m_seenAny = true;
            if (added.startsWith(QLatin1Char('"')))
                added.remove(0, 1);
        }
        if (!m_started && !added.isEmpty()) {
            m_started = true;
            CliOutput::out() << m_title << ":\n";
        }
        if (added.isEmpty())
            return;
        if (m_heldQuote)
            CliOutput::out() << QLatin1Char('"');
        m_heldQuote = added.endsWith(QLatin1Char('"'));
        if (m_heldQuote)
            added.chop(1);
        CliOutput::out() << added;
        CliOutput::out().flush();
    }

    // Ends the printed answer with its line feed; false when nothing was printed.
    bool finish()
    {
        if (m_started)
            CliOutput::out() << "\n";
        CliOutput::out().flush();
        return m_started;
    }

private:
    QString m_title;
    bool m_seenAny = false;
    bool m_started = false;
    bool m_heldQuote = false;
};

// The tools a command line runs: those of the result screen that ask the model. Copy, Share and
// Text-to-Speech act on the window's clipboard, share sheet and speaker.
QList<const ResultTool *> commandLineTools()
{
    QList<const ResultTool *> tools;
    for (const ResultTool &tool : ResultToolCatalogue::tools()) {
        if (tool.needsModel())
            tools.append(&tool);
    }
    return tools;
}

const ResultTool *commandLineTool(const QString &name)
{
    const ResultTool *tool = ResultToolCatalogue::find(name);
    return tool && tool->needsModel() ? tool : nullptr;
}

// "--language" for Translate; empty for a tool without options.
QString optionFlag(const ResultTool &tool)
{
    const QString key = tool.optionKey();
    return key.isEmpty() ? QString() : QStringLiteral("--") + key;
}

QStringList optionFlags()
{
    QStringList names;
    for (const ResultTool *tool : commandLineTools()) {
        if (const QString name = optionFlag(*tool); !name.isEmpty())
            names.append(name);
    }
    return names;
}

QString toolUsage()
{
    QStringList optionForms;
    QStringList withOption;
    QStringList withoutOption;
    for (const ResultTool *tool : commandLineTools()) {
        const QString name = optionFlag(*tool);
        if (name.isEmpty()) {
            withoutOption.append(tool->id);
            continue;
        }
        const QString form = name + QLatin1Char(' ') + tool->optionKey().left(1).toUpper(); // --language L
        optionForms.append(form);
        withOption.append(tool->id + QLatin1Char(' ') + form);
    }
    return QStringLiteral(
               "Usage: quelmark-cli tool ENTRY_ID TOOL [%1] [--json]\n"
               "\n"
               "Opens the history entry on its last step, as the result screen does, and runs TOOL on its text:\n"
               "  %2,\n"
               "  %3\n"
               "The new step is added to the entry and printed; the two analyses print their answer instead.\n"
               "\n"
               "  --json   print the updated entry as its stored JSON object (analyses: {\"title\",\"message\"})\n"
               "\n"
               "Exit status: 0 when the tool answered, 1 when the request ended without an answer or the entry cannot\n"
               "be read (it is left as stored), 2 for usage errors.\n")
        .arg(optionForms.join(QLatin1String(" | ")), withOption.join(QLatin1String(", ")),
             withoutOption.join(QLatin1String(", ")));
}

int usageFailure(const QString &message)
{
    CliOutput::err() << "quelmark-cli tool: " << message << "\n\n" << toolUsage();
    return CliCommands::usageError;
}

} // namespace

int CliCommands::tool(const QStringList &args, CoreComposition &core)
{
    bool json = false;
    QStringList positional;
    QString optionName;
    QString optionValue;
    for (int i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            CliOutput::out() << toolUsage();
            return recorded;
        }
        if (arg == QLatin1String("--json")) {
            json = true;
        } else if (const QStringList names = optionFlags(); names.contains(arg)) {
            if (!optionName.isEmpty())
                return usageFailure(QStringLiteral("give at most one of %1 and %2")
                                        .arg(names.first(names.size() - 1).join(QLatin1String(", ")), names.last()));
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

    const ResultTool *choice = commandLineTool(positional.at(1));
    if (!choice)
        return usageFailure(QStringLiteral("unknown tool '%1'").arg(positional.at(1)));
    if (const QString wanted = optionFlag(*choice); optionName != wanted) {
        if (wanted.isEmpty())
            return usageFailure(QStringLiteral("%1 takes no %2").arg(positional.at(1), optionName));
        return usageFailure(QStringLiteral("%1 needs %2").arg(positional.at(1), wanted));
    }
    if (!choice->options.isEmpty() && !choice->options.contains(optionValue)) {
        CliOutput::err() << "quelmark-cli tool: '" << optionValue << "' is not one of the values of " << optionName
                         << ":\n";
        for (const QString &value : choice->options)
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
    // A plain answer that becomes a step is printed as it arrives (the JSON form prints the entry).
    std::optional<ArrivingAnswerPrinter> printer;
    tools.setReturnResult([&](const ResultToolResponseModel &request) {
        sent = true;
        const bool plainStep = !AssistantCall::forToolRequest(request.tool, request.content).structured
            && !ResultViewModel::answersInPopup(request.tool);
        if (!json && plainStep)
            printer.emplace(
                ResultHistoryStepModel{{}, request.process, request.subProcess, std::nullopt}.displayTitle());
        result.runTool(request);
    });
    QObject::connect(result.arrivingText(), &ArrivingText::appended, &loop, [&](const QString &added) {
        if (printer)
            printer->print(added);
    });
    QObject::connect(&result, &ResultViewModel::toolFinished, &loop, [&](bool stepAdded) {
        changed = stepAdded;
        loop.quit();
    });

    tools.run(choice->id, optionValue);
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
    // What was printed as it arrived is the step's text; it ends with its line feed, also when the
    // answer failed half-way (the failure follows on standard error).
    const bool printedAsItArrived = printer && printer->finish();
    if (!changed) {
        // The answer came, but the entry was deleted or damaged by another program meanwhile.
        if (const EntryRead now = core.history.entryWithId(entry->id); !now)
            CliEntryLookup::reportUnusable(QStringLiteral("tool"), positional.at(0), now.error());
        return notRecorded;
    }
    if (json)
        CliOutput::printEntryJson(result.result());
    else if (!printedAsItArrived)
        CliOutput::printStepReadable(result.result().steps.last());
    return recorded;
}
