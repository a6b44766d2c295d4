#pragma once

#include <QStringList>

class PreferencesStore;

// One function per command; each returns the process exit code.
namespace CliCommands {

constexpr int recorded = 0;      // the command did its work
constexpr int notRecorded = 1;   // the request ended without a result ("Error: " line on stderr)
constexpr int usageError = 2;    // bad arguments, or a text over the app's limit

int check(QStringList args, PreferencesStore &preferences);
int history(QStringList args);
int tool(QStringList args);
int review(QStringList args);
int speak(QStringList args);

} // namespace CliCommands
