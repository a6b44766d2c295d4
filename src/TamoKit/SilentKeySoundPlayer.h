#pragma once

#include "KeySoundPlayer.h"

#include <QList>

// The desktop has no system keyboard clicks to borrow, so the sound is not played; the numbers
// asked for are kept so that the keypad's behaviour stays observable.
class SilentKeySoundPlayer : public KeySoundPlayer {
public:
    void playSound(int soundId) override { m_playedSounds.append(soundId); }
    const QList<int> &playedSounds() const { return m_playedSounds; }
    void clear() { m_playedSounds.clear(); }

private:
    QList<int> m_playedSounds;
};
