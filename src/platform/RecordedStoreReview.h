#pragma once

#include "platform/StoreReview.h"

#include <QString>

// Desktop store review: there is no store to ask, so each request is appended as one line with
// its UTC time to a file in the app data folder, and `reviewRequested` lets our own small prompt
// appear.
class RecordedStoreReview : public StoreReview {
    Q_OBJECT
public:
    explicit RecordedStoreReview(QString recordFilePath, QObject *parent = nullptr);

    // The record file in the app data folder: review-requests.log.
    static QString defaultRecordFilePath();

    void requestReview() override;
    int requestCount() const { return m_requestCount; }

private:
    QString m_recordFilePath;
    int m_requestCount = 0;
};
