#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class KeySoundPlayer;

// The keypad's click: sound 1155 for the key named "delete", 1123 for any other key, played
// through the platform's key-sound layer the host installs (silent when none is installed).
class TamoKeySound : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    static constexpr int deleteSound = 1155;
    static constexpr int keySound = 1123;

    static int soundFor(const QString &keyName);
    static void setPlayer(KeySoundPlayer *player);

    Q_INVOKABLE void playFor(const QString &keyName) const;
};
