/*
 * Takes a command's text from its argument or, failing that, from standard input read to its end.
 */
#include "cli/CliInput.h"

#include <QFile>

QString CliInput::textOrStandardInput(const std::optional<QString> &text)
{
    if (text && *text != QLatin1String("-"))
        return *text;
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(input.readAll());
}
