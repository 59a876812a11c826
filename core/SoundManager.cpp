#include "core/SoundManager.h"

#include "platform/media/SoundPlayer.h"
#include "platform/store/TextureStore.h"

SoundManager* SoundManager::shareInstance()
{
    static SoundManager* instance = new SoundManager();
    return instance;
}

void SoundManager::playSound(const std::string& name, const std::string& folder)
{
    // Under the asset root, as images are: the working folder is the player's, not ours.
    const std::string path = platform::TextureStore::instance().pathOf("sound/" + folder + name + ".mp3");
    platform::SoundPlayer::instance().playEffect(path, false, 1.0f, 0.0f, 1.0f);
}

void SoundManager::setVolume(float volume) { platform::SoundPlayer::instance().setEffectsVolume(volume); }

float SoundManager::getVolume() { return platform::SoundPlayer::instance().getEffectsVolume(); }
