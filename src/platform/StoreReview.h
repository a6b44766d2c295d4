#pragma once

#include <QObject>

// Asks the platform to show its store-review prompt. The platform decides whether a prompt
// really appears; callers only make the request.
class StoreReview : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~StoreReview() override = default;

    virtual void requestReview() = 0;

signals:
    // The request has been recorded; a screen may show its own small prompt.
    void reviewRequested();
};
