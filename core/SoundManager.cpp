#include "core/SoundManager.h"

#include "platform/media/SoundPlayer.h"

SoundManager* SoundManager::shareInstance()
{
    static SoundManager* instance = new SoundManager();
    return instance;
}

void SoundManager::playSound(const std::string& name, const std::string& folder)
{
    platform::SoundPlayer::instance().playEffect("sound/" + folder + name + ".mp3", false, 1.0f, 0.0f, 1.0f);
}

void SoundManager::setVolume(float volume) { platform::SoundPlayer::instance().setEffectsVolume(volume); }

float SoundManager::getVolume() { return platform::SoundPlayer::instance().getEffectsVolume(); }
