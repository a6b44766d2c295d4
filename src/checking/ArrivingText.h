#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// An answer shown while the service is still writing it: the text so far, which only grows, until
// the answer is complete (or the request ends otherwise) and the preview is put away. A screen
// shows it read-only and appends each piece as it comes (`appended`), so that a long answer is
// never laid out again from its start; `restarted` means: show `text` afresh.
class ArrivingText : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("View models publish the text that arrives.")
    Q_PROPERTY(QString text READ text NOTIFY restarted)
    Q_PROPERTY(bool isArriving READ isArriving NOTIFY isArrivingChanged)
public:
    using QObject::QObject;

    const QString &text() const { return m_text; }
    // `length` characters of the text from `from` (all that follow when -1): a screen that shows
    // the text piece by piece takes only what it has not yet shown.
    Q_INVOKABLE QString part(int from, int length = -1) const { return m_text.mid(from, length); }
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
    QString m_text;
    bool m_isArriving = false;
};
