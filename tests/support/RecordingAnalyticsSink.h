#pragma once

#include "platform/AnalyticsSink.h"

#include <QList>
#include <functional>

// Keeps every event it is given, in order.
class RecordingAnalyticsSink final : public AnalyticsSink {
public:
    struct Event {
        QString name;
        QMap<QString, QString> parameters;
    };

    void logEvent(const QString &name, const QMap<QString, QString> &parameters) override
    {
        events.append({name, parameters});
        if (onEvent)
            onEvent();
    }

    QList<Event> events;
    std::function<void()> onEvent; // lets a test see what happens after the event
};
