#pragma once

#include <QList>
#include <QObject>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// What a text field takes from a drop: the first local file when one is dropped (read only when
// it is plain text), else the dropped text; cut to the field's limit as a paste is.
class DroppedText : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    // As ClipboardText::read: `text` and `shortened`; or `error`, a sentence for the user; or
    // undefined when the drop holds nothing to take.
    Q_INVOKABLE static QVariant read(const QString &text, const QList<QUrl> &urls, int limit);
    // The most of a file that is read: far more than any limit, so that only the limit cuts.
    static constexpr qint64 readBytes = qint64(256) * 1024;
};
