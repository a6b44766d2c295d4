#include "cli/CliInput.h"

#include <QFile>

QString CliInput::readStandardInput()
{
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(input.readAll());
}
