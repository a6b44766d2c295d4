#pragma once

#include "TamoKeyboardModel.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The keypad's predefined keys, each made on first use.
class KeyboardKeys : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    static const TamoKeyboardModel &dot();
    static const TamoKeyboardModel &tripleZero();
    static const TamoKeyboardModel &digit(int value); // 0 to 9
    static const TamoKeyboardModel &sat();
    static const TamoKeyboardModel &allClear();
    static const TamoKeyboardModel &deleteKey();
    static const TamoKeyboardModel &down();
    static const TamoKeyboardModel &equal();
    static const TamoKeyboardModel &divide();
    static const TamoKeyboardModel &multiply();
    static const TamoKeyboardModel &minus();
    static const TamoKeyboardModel &plus();

    // For QML: the key called `name` ("·", "000", "0".."9", "Sat", "AC", "delete", "down", "=",
    // "÷", "×", "-", "+") as a map, or an empty map for an unknown name.
    Q_INVOKABLE QVariantMap key(const QString &name) const;
    // A grid of rows of key names turned into rows of keys; unknown names are left out.
    Q_INVOKABLE QVariantList grid(const QVariantList &rowsOfNames) const;
};
