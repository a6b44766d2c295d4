#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQuickTextDocument;

// Where a text's lines break as a text item lays them out, so that a screen can set aside the lines
// that can no longer change while the text grows and lay out only its end again.
class WrappedLines : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    // How many characters of `document` come before its last `kept` lines (at least one), as it
    // is laid out now; 0 when it has no more lines than that.
    Q_INVOKABLE int lengthBeforeLastLines(QQuickTextDocument *document, int kept) const;
    Q_INVOKABLE void append(QQuickTextDocument *document, const QString &text) const;
};
