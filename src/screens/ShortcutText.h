#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// Key sequences as the user reads them: "Ctrl+Shift+C" in the desktop's own words and order, with
// the modifier names translated.
class ShortcutText : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    // One sequence given in Qt's portable form ("Ctrl+Return"); empty for one that is not valid.
    Q_INVOKABLE static QString native(const QString &portable);
    // Several, joined with ", ".
    Q_INVOKABLE static QString nativeList(const QStringList &portable);
};
