#pragma once

#include "history/ResultHistoryDataset.h"
#include "history/ResultHistoryModel.h"

#include <QString>
#include <QTextStream>

#include <optional>

// How the command-line front end prints entries, readably or as their stored JSON.
namespace CliOutput {

QTextStream &out();
QTextStream &err();

void printEntryReadable(const ResultHistoryModel &entry);
void printStepReadable(const ResultHistoryStepModel &step);
void printEntryJson(const ResultHistoryModel &entry);
// Both print entry by entry as each is read, so the first line comes out at once. An entry that
// cannot be read is said to be so (on standard error for JSON, where it is left out). Given
// positions, only the entries there are printed, in that order.
void printHistoryJson(const ResultHistoryDataset &entries, const std::optional<QList<qsizetype>> &positions = {});
void printHistoryReadable(const ResultHistoryDataset &entries, const std::optional<QList<qsizetype>> &positions = {});

} // namespace CliOutput
