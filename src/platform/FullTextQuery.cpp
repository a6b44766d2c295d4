#include "platform/FullTextQuery.h"

QString FullTextQuery::matchExpression(const QStringList &words)
{
    QStringList phrases;
    for (const QString &word : words) {
        if (word.isEmpty())
            continue;
        QString quoted = word;
        quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
        phrases.append(QLatin1Char('"') + quoted + QLatin1Char('"'));
    }
    if (!phrases.isEmpty())
        phrases.last().append(QLatin1Char('*'));
    return phrases.join(QLatin1Char(' '));
}
