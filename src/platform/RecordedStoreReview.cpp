/*
 * Each request raises the count, adds a line to the record file and emits the signal; failing to
 * open the file is printed to stderr and stops neither.
 */
#include "platform/RecordedStoreReview.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cstdio>

RecordedStoreReview::RecordedStoreReview(QString recordFilePath, QObject *parent)
    : StoreReview(parent)
    , m_recordFilePath(std::move(recordFilePath))
{
}

QString RecordedStoreReview::defaultRecordFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/review-requests.log");
}

void RecordedStoreReview::requestReview()
{
    ++m_requestCount;
    // Opening for append creates a missing file but not a missing folder, so the folder comes
    // first.
    QDir().mkpath(QFileInfo(m_recordFilePath).absolutePath());
    QFile file(m_recordFilePath);
    if (file.open(QIODevice::Append | QIODevice::Text)) {
        file.write(QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toUtf8() + "\n");
    } else {
        std::fprintf(stderr, "Store review: cannot write %s\n", qPrintable(m_recordFilePath));
    }
    emit reviewRequested();
}
