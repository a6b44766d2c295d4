#pragma once

#include <QStringView>

// Terminal windows paste with Ctrl+Shift+V (Ctrl+V is a control character there). They are
// recognised by their window class (WM_CLASS: instance and class name, either one).
namespace TerminalWindowClasses {
bool isTerminal(QStringView instanceName, QStringView className);
} // namespace TerminalWindowClasses
