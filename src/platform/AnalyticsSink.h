#pragma once

#include <QMap>
#include <QString>

// Receives analytics events: a name with string parameters. Fire-and-forget.
class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    virtual void logEvent(const QString &name, const QMap<QString, QString> &parameters) = 0;
};
