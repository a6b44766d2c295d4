#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQuickTextDocument;

// Where a text's lines break as a text item lays them out, so that a screen can set aside the lines
// that can no longer change while the text grows and lay out only its end again; and that end grown.
class WrappedLines : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    // How many characters of `document` come before its last `kept` lines (at least one), as it
    // is laid out now; 0 when it has no more lines than that.
    Q_INVOKABLE int lengthBeforeLastLines(QQuickTextDocument *document, int kept) const;
    // Adds `text` at the end of `document`, which is laid out again once, and keeps the shaping of its
    // last paragraph from that layout for the item's drawing, which would otherwise shape it anew.
    Q_INVOKABLE void append(QQuickTextDocument *document, const QString &text) const;
};
