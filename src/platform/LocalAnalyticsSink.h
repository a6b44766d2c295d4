#pragma once

#include "platform/AnalyticsSink.h"

#include <mutex>

// Keeps analytics on this machine: one JSON object per line in a local file, appended as events
// arrive ({"time": ISO 8601 UTC, "event": name, "parameters": {...}}). Nothing is sent anywhere.
class LocalAnalyticsSink final : public AnalyticsSink {
public:
    // analytics.jsonl in the application's data folder ($XDG_DATA_HOME/Quelmark for the app).
    static QString defaultFilePath();

    explicit LocalAnalyticsSink(QString filePath);

    QString filePath() const { return m_filePath; }

    // Never fails the caller; a file that cannot be written costs one diagnostic line.
    void logEvent(const QString &name, const QMap<QString, QString> &parameters) override;

private:
    const QString m_filePath;
    std::mutex m_mutex;
    bool m_failureReported = false;
};
