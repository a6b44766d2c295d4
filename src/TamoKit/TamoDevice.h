#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The device idiom. A desktop window is neither a phone nor a pad.
class TamoDevice : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool isPhone READ isPhone CONSTANT)
    Q_PROPERTY(bool isPad READ isPad CONSTANT)
public:
    using QObject::QObject;
    static bool isPhone();
    static bool isPad();
};
