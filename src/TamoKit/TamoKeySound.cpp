/*
 * Maps a key's name to a sound number and hands it to one player shared by the process.
 */
#include "TamoKeySound.h"

#include "KeySoundPlayer.h"

namespace {
// Not owned here; it must stay valid while installed.
KeySoundPlayer *installedPlayer = nullptr;
}

int TamoKeySound::soundFor(const QString &keyName)
{
    return keyName == QLatin1String("delete") ? deleteSound : keySound;
}

void TamoKeySound::setPlayer(KeySoundPlayer *player)
{
    installedPlayer = player;
}

void TamoKeySound::playFor(const QString &keyName) const
{
    if (installedPlayer)
        installedPlayer->playSound(soundFor(keyName));
}
