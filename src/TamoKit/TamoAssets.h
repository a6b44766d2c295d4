#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// Finds the host's image assets by name under :/assets/images/: a bitmap "<name>.png" or a
// drawn "<name>.qml" scene. An unknown name gives an empty URL, so its place stays empty.
class TamoAssets : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    Q_INVOKABLE QUrl imageSource(const QString &name) const;
    Q_INVOKABLE bool isDrawnImage(const QUrl &source) const;
};
