/*
 * Plays short effects through a mixer device that is opened on first use. playEffect turns silent
 * levels away, has hasDevice open the device, takes the decoded sound from the path cache, and
 * then sets volume and panning on the channel it was given. The player owns the cached chunks;
 * reset frees them and closes the device, after which the next audible effect opens it again.
 */
#include "platform/media/SoundPlayer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <alsa/asoundlib.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "platform/base/DebugLog.h"
#include "platform/render/SdlSystem.h"

namespace platform {

namespace {

void alsaLine(const char* file, int line, const char* function, int err, const char* format, ...)
    __attribute__((format(printf, 5, 6)));

void alsaLine(const char* file, int line, const char* function, int err, const char* format, ...)
{
    if (!DebugLog::enabled(DebugLog::Priority::Debug))
        return;
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    DebugLog::debug("alsa: %s:%d (%s): %s%s%s", file ? file : "?", line, function ? function : "?", text,
                    err ? ": " : "", err ? snd_strerror(err) : "");
}

void sdlLine(void*, int category, SDL_LogPriority priority, const char* message)
{
    DebugLog::debug("sdl: [%d/%d] %s", category, static_cast<int>(priority), message ? message : "");
}

}  // namespace

void SoundPlayer::quietAudioLibraries()
{
    static std::once_flag once;
    std::call_once(once, [] {
        snd_lib_error_set_handler(alsaLine);
        SDL_LogSetOutputFunction(sdlLine, nullptr);
    });
}

SoundPlayer& SoundPlayer::instance()
{
    static SoundPlayer player;
    return player;
}

SoundPlayer::~SoundPlayer() { reset(); }

bool SoundPlayer::hasDevice()
{
    if (m_device == Device::Untried) {
        // Absent until the open succeeds: a failed attempt is remembered, so later effects return
        // at once instead of probing again. Only reset allows another try.
        m_device = Device::Absent;
        quietAudioLibraries();
        if (SdlSystem::acquireAudio()) {
            Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
            if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) {
                m_device = Device::Open;
            } else {
                Mix_Quit();
                SdlSystem::releaseAudio();
            }
        }
        if (m_device == Device::Absent)
            DebugLog::info("sound: no audio device; the effects stay silent (%s)", SDL_GetError());
    }
    return m_device == Device::Open;
}

Mix_Chunk* SoundPlayer::chunk(const std::string& path)
{
    auto it = m_chunks.find(path);
    if (it != m_chunks.end())
        return it->second;
    Mix_Chunk* loaded = Mix_LoadWAV(path.c_str());
    // A failed load is stored as null too, so a bad path is tried once and then skipped until
    // reset.
    m_chunks.emplace(path, loaded);
    return loaded;
}

unsigned SoundPlayer::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain)
{
    if (pitch != 1.0f && !m_pitchWarned) {
        m_pitchWarned = true;
        DebugLog::warn("sound: pitch %.3f is not supported, effects play at 1.0", static_cast<double>(pitch));
    }
    const float level = std::clamp(m_volume * gain, 0.0f, 1.0f);
    // The negated test refuses a NaN level as well. It comes first, so a silent effect never opens
    // the device.
    if (!(level > 0.0f) || !hasDevice())
        return 0;
    Mix_Chunk* sound = chunk(path);
    if (!sound)
        return 0;
    const int channel = Mix_PlayChannel(-1, sound, loop ? -1 : 0);
    if (channel < 0) {
        Mix_AllocateChannels(Mix_AllocateChannels(-1) * 2);  // a burst of effects: make room once more
        return 0;
    }
    Mix_Volume(channel, static_cast<int>(std::lround(level * MIX_MAX_VOLUME)));
    const float p = std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
    // Only the far side is dimmed: pan 0.5 gives left 128 and right 255, and pan 0 leaves both at
    // 255.
    const auto left = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f - p)));
    const auto right = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f + p)));
    Mix_SetPanning(channel, left, right);
    ++m_started;
    // Channels count from 0, so one is added to keep 0 for nothing played.
    return static_cast<unsigned>(channel) + 1;
}

void SoundPlayer::stopAllEffects()
{
    if (m_device == Device::Open)
        Mix_HaltChannel(-1);
}

void SoundPlayer::setEffectsVolume(float volume)
{
    // Infinity and NaN both mean silence. Channels already playing keep the volume they were
    // given.
    m_volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

void SoundPlayer::reset()
{
    if (m_device == Device::Open)
        Mix_HaltChannel(-1);
    // Chunks go after playback halts and before the mixer closes, since a playing channel still
    // reads its chunk.
    for (auto& [path, sound] : m_chunks)
        if (sound)
            Mix_FreeChunk(sound);
    m_chunks.clear();
    if (m_device == Device::Open) {
        Mix_CloseAudio();
        Mix_Quit();
        SdlSystem::releaseAudio();
    }
    m_device = Device::Untried;
    m_volume = 1.0f;
    m_started = 0;
    m_pitchWarned = false;
}

}  // namespace platform
