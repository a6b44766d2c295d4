#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <chrono>

// An answer shown while the service is still writing it: the text so far, which only grows, until
// the answer is complete (or the request ends otherwise) and the preview is put away. A screen
// shows it read-only and appends each piece as it comes (`appended`), so that a long answer is
// never laid out again from its start; `restarted` means: show `text` afresh.
// The service may send hundreds of pieces a second, and each time the screen lays out and draws the
// text it has: so pieces that come within `publishInterval` of the last one shown are held and
// shown together when it has passed. The first piece after a pause shows at once.
class ArrivingText : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("View models publish the text that arrives.")
    Q_PROPERTY(QString text READ text NOTIFY restarted)
    Q_PROPERTY(bool isArriving READ isArriving NOTIFY isArrivingChanged)
public:
    // About one frame of a 60 Hz screen.
    static constexpr std::chrono::milliseconds publishInterval{16};

    explicit ArrivingText(QObject *parent = nullptr);

    // The text shown so far (pieces still held are not in it yet).
    const QString &text() const { return m_text; }
    bool isArriving() const { return m_isArriving; }

    // A new answer is awaited: the preview starts empty.
    void start();
    void append(const QString &added);
    // The request has ended: the preview is put away.
    void stop();

signals:
    void appended(const QString &added);
    void restarted();
    void isArrivingChanged();

private:
    void publish();
    void drop();

    QString m_text;
    QString m_held;
    QTimer m_publishLater;
    QElapsedTimer m_sincePublished;
    bool m_isArriving = false;
};
