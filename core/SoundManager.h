#pragma once

#include <string>

// The app's short sound effects by name: "sound/" + folder + name + ".mp3".
// It holds no state; the volume lives in the sound player, for this run only.
class SoundManager {
public:
    static SoundManager* shareInstance();

    static void playSound(const std::string& name, const std::string& folder = "");
    static void setVolume(float volume);   // 0 silences every later effect
    static float getVolume();              // callers read 0 as sound off
};
