#pragma once

#include "history/ResultHistoryModel.h"

#include <QString>
#include <QTextStream>

// How the command-line front end prints entries, readably or as their stored JSON.
namespace CliOutput {

QTextStream &out();
QTextStream &err();

void printEntryReadable(const ResultHistoryModel &entry);
void printStepReadable(const ResultHistoryStepModel &step);
void printEntryJson(const ResultHistoryModel &entry);
void printHistoryJson(const QList<ResultHistoryModel> &entries);
void printHistoryReadable(const QList<ResultHistoryModel> &entries);

} // namespace CliOutput
