/*
 * Writes history entries to the terminal, as text for people or as JSON for other programs.
 * Everything goes through two shared streams, out() for results and err() for complaints, so
 * redirected JSON stays free of messages. The two history printers walk a list of positions, read
 * one entry at a time and flush after each one printed, so a single damaged or deleted entry does
 * not stop the rest.
 */
#include "cli/CliOutput.h"

#include <QDateTime>

#include <cstdio>
#include <numeric>

namespace CliOutput {

QTextStream &out()
{
    // Created on first use and shared by all callers, so their pieces come out in the order
    // written. Text may wait in the buffer until a flush or the end of the process.
    static QTextStream stream(stdout);
    return stream;
}

QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}

void printStepReadable(const ResultHistoryStepModel &step)
{
    out() << step.displayTitle() << ":\n" << step.text << "\n";
    // The issues are optional: a step with none recorded and a step with an empty list both print
    // without the heading.
    if (step.issues && !step.issues->isEmpty()) {
        out() << "\nIssues:\n";
        int n = 0;
        for (const SpellIssue &issue : *step.issues) {
            out() << "  " << ++n << ". [" << SpellIssue::rawValue(issue.type) << "] \"" << issue.original << "\" -> \""
                  << issue.replacement << "\"";
            if (!issue.explanation.isEmpty())
                out() << ": " << issue.explanation;
            out() << "\n";
        }
    }
    out().flush();
}

void printEntryReadable(const ResultHistoryModel &entry)
{
    out() << "Entry " << entry.idText() << "\n\n";
    // The last step stands for the entry's current text; an entry without steps falls back to its
    // corrected text, as last() must not be called on an empty list.
    if (!entry.steps.isEmpty())
        printStepReadable(entry.steps.last());
    else
        out() << entry.corrected << "\n";
    out().flush();
}

void printEntryJson(const ResultHistoryModel &entry)
{
    out() << QString::fromStdString(entry.toJson().dump()) << "\n";
    out().flush();
}

namespace {
// No positions means the whole history: three entries give 0, 1, 2. An empty list is different and
// prints nothing, which is how a search without matches avoids listing everything.
QList<qsizetype> positionsToPrint(const ResultHistoryDataset &entries, const std::optional<QList<qsizetype>> &positions)
{
    if (positions)
        return *positions;
    QList<qsizetype> all(entries.size());
    std::iota(all.begin(), all.end(), qsizetype(0));
    return all;
}
} // namespace

void printHistoryJson(const ResultHistoryDataset &entries, const std::optional<QList<qsizetype>> &positions)
{
    // One JSON array, written element by element as each entry is read.
    out() << "[";
    // Stays empty until an entry has been written, so skipped ones leave no stray comma: if the
    // first of three cannot be read, the output is still a valid array of two.
    const char *separator = "";
    for (const qsizetype i : positionsToPrint(entries, positions)) {
        const EntryRead entry = entries.read(i);
        if (!entry) {
            if (entry.error() == EntryReadFailure::unreadable)
                err() << "quelmark-cli history: the entry '"
                      << entries.summaryAt(i).id.toString(QUuid::WithoutBraces).toUpper()
                      << "' could not be read; it is left out and kept as it was stored\n";
            continue; // or deleted a moment ago
        }
        out() << separator << QString::fromStdString(entry->toJson().dump());
        out().flush();
        separator = ",";
    }
    out() << "]\n";
    out().flush();
}

void printHistoryReadable(const ResultHistoryDataset &entries, const std::optional<QList<qsizetype>> &positions)
{
    for (const qsizetype i : positionsToPrint(entries, positions)) {
        const EntryRead read = entries.read(i);
        if (!read && read.error() == EntryReadFailure::missing)
            continue; // deleted a moment ago
        // What the row shows stands in for an entry that cannot be read.
        const ResultHistoryModel entry = read ? *read : entries.at(i);
        QString preview = entry.corrected;
        preview.replace(QLatin1Char('\n'), QLatin1Char(' '));
        // At most 70 characters are shown: a text of 71 is cut to 69 plus the ellipsis, while one
        // of exactly 70 stays whole.
        if (preview.size() > 70)
            preview = preview.left(69) + QChar(0x2026);
        const QString when
            = QDateTime::fromSecsSinceEpoch(entry.createdOn).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
        out() << entry.idText() << "  " << when << "  ";
        if (read)
            out() << entry.steps.size() << " steps  ";
        else
            out() << "could not be read (kept as stored)  ";
        out() << preview << "\n";
        out().flush();
    }
    out().flush();
}

} // namespace CliOutput
