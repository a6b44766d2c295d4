#pragma once

#include <QObject>
#include <QVariant>

class Clipboard;

// What text fields paste: the clipboard's plain text, cut in C++ before it reaches an editor, so
// that a clipboard of several megabytes never has to be laid out. The composition gives it the
// clipboard: the desktop's, or a stand-in's.
class ClipboardText : public QObject {
    Q_OBJECT
public:
    explicit ClipboardText(Clipboard &clipboard, QObject *parent = nullptr);

    // The first `limit` user-perceived characters of the clipboard's text as `text`, and as
    // `shortened` whether the clipboard held more; undefined when it holds no text.
    Q_INVOKABLE QVariant read(int limit) const;
    // `text` as read() gives it: its first `limit` characters and whether it held more.
    static QVariant limited(const QString &text, int limit);

private:
    Clipboard &m_clipboard;
};
