#pragma once

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class Clipboard;
class QQmlEngine;
class QJSEngine;

// What text fields paste: the clipboard's plain text, cut in C++ before it reaches an editor, so
// that a clipboard of several megabytes never has to be laid out.
class ClipboardText : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit ClipboardText(Clipboard &clipboard, QObject *parent = nullptr);

    // The first `limit` user-perceived characters of the clipboard's text as `text`, and as
    // `shortened` whether the clipboard held more; undefined when it holds no text.
    Q_INVOKABLE QVariant read(int limit) const;

    // The clipboard QML reads; the desktop's unless a test sets its own before the UI loads.
    static void setClipboard(Clipboard *clipboard);
    static ClipboardText *create(QQmlEngine *engine, QJSEngine *);

private:
    Clipboard &m_clipboard;
};
