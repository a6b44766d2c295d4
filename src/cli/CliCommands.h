#pragma once

#include <QStringList>

class CoreComposition;

// One function per command; each returns the process exit code.
namespace CliCommands {

constexpr int recorded = 0; // the command did its work
constexpr int notRecorded = 1; // the request ended without a result ("Error: " line on stderr)
constexpr int usageError = 2; // bad arguments, or a text over the app's limit

int check(const QStringList &args, CoreComposition &core);
int history(const QStringList &args, CoreComposition &core);
int tool(const QStringList &args, CoreComposition &core);
int review(const QStringList &args, CoreComposition &core);
int speak(const QStringList &args, CoreComposition &core);
// The language server on standard input and output, until the editor ends the session.
int lsp(const QStringList &args, CoreComposition &core);

} // namespace CliCommands
