#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Text lengths for the screens, in user-perceived characters (an emoji or a letter with its
// accents is one), so that a limit never cuts inside a character.
class GraphemeText : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    Q_INVOKABLE int count(const QString &text) const;
    // The first `limit` characters of `text`; the text itself when it is not longer.
    Q_INVOKABLE QString prefix(const QString &text, int limit) const;
    // An edit of `before` into `after` held to `limit` characters (see Graphemes::limitEdit).
    Q_INVOKABLE QString limitEdit(const QString &before, const QString &after, int limit) const;
};
