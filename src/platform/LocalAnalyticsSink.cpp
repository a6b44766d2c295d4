#include "platform/LocalAnalyticsSink.h"
#include "platform/LogCategories.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <nlohmann/json.hpp>

QString LocalAnalyticsSink::defaultFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/analytics.jsonl");
}

LocalAnalyticsSink::LocalAnalyticsSink(QString filePath)
    : m_filePath(std::move(filePath))
{
}

void LocalAnalyticsSink::logEvent(const QString &name, const QMap<QString, QString> &parameters)
{
    nlohmann::ordered_json record;
    record["time"] = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString();
    record["event"] = name.toStdString();
    record["parameters"] = nlohmann::ordered_json::object();
    for (auto it = parameters.cbegin(); it != parameters.cend(); ++it)
        record["parameters"][it.key().toStdString()] = it.value().toStdString();
    // Invalid UTF-16 in a parameter becomes U+FFFD rather than aborting the write.
    const std::string line = record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + '\n';

    const std::lock_guard lock(m_mutex);
    QDir().mkpath(QFileInfo(m_filePath).absolutePath());
    QFile file(m_filePath);
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::Append)
        && file.write(line.data(), qint64(line.size())) == qint64(line.size());
    if (!written && !m_failureReported) {
        m_failureReported = true;
        qCInfo(lcPlatform).noquote() << "Analytics: cannot write" << m_filePath + QStringLiteral(":")
                                     << file.errorString();
    }
}
