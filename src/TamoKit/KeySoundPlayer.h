#pragma once

// Plays the platform's keyboard click for an on-screen key, by the platform's sound number
// (1155 for the delete key, 1123 for any other key).
class KeySoundPlayer {
public:
    virtual ~KeySoundPlayer() = default;
    virtual void playSound(int soundId) = 0;
};
