#pragma once

#include <map>
#include <string>

struct Mix_Chunk;

namespace platform {

// One-shot sound effects on SDL2_mixer. With no audio device it stays silent
// and says so in one info line; a missing or undecodable file is skipped
// without a word. Main thread only.
class SoundPlayer {
public:
    static SoundPlayer& instance();

    // --- effects
    unsigned playEffect(const std::string& path, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f);   // 0 when nothing plays; pan -1 left .. 1 right
    void stopAllEffects();
    void setEffectsVolume(float volume);       // 0 silences every later effect, 1 is full
    float getEffectsVolume() const { return m_volume; }

    // --- state
    bool hasDevice();                          // opens the device on first use
    unsigned effectsStarted() const { return m_started; }
    void reset();                              // closes the device, forgets the sounds and the said warnings

    // The audio libraries' own complaints (ALSA's, SDL's) go to the debug log, not the
    // terminal: the one place that routes them, for the app and the benchmarks alike.
    static void quietAudioLibraries();

    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

private:
    SoundPlayer() = default;
    ~SoundPlayer();
    Mix_Chunk* chunk(const std::string& path);

    enum class Device { Untried, Open, Absent };
    Device m_device = Device::Untried;
    std::map<std::string, Mix_Chunk*> m_chunks;   // none for a file that did not load
    float m_volume = 1.0f;
    unsigned m_started = 0;
    bool m_pitchWarned = false;
};

}  // namespace platform
