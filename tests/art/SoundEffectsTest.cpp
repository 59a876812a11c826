#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>

#include "core/SoundManager.h"
#include "platform/media/SoundPlayer.h"
#include "tests/art/SourceScan.h"

using namespace arttest;

namespace {

// The effects the screens and tables play, as folder + name: every literal of a call's first
// argument (a choice between two names gives both) under the folder its second one names.
std::set<std::string> effectNames()
{
    std::set<std::string> out;
    const std::regex call(R"(\b(playSound|sound|play)\(([^;]*)\);)");
    for (const auto& [file, text] : appSources()) {
        if (file == "core/SoundManager.cpp")
            continue;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), call); it != std::sregex_iterator(); ++it) {
            const std::string args = (*it)[2].str();
            const size_t comma = args.find(',');
            const auto folders = comma == std::string::npos ? std::vector<std::string>{} : literals(args.substr(comma));
            const std::string folder = folders.empty() ? "" : folders[0];
            for (const std::string& s : literals(args.substr(0, comma)))
                if (!s.empty())
                    out.insert(folder + s);
        }
    }
    return out;
}

}  // namespace

TEST(SoundEffects, EveryEffectTheCodePlaysHasItsFile)
{
    const auto names = effectNames();
    ASSERT_TRUE(names.count("click")) << "the scan finds the buttons' click";
    EXPECT_GE(names.size(), 10u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const auto file = kSource / "assets" / "sound" / (name + ".mp3");
        ASSERT_TRUE(std::filesystem::exists(file)) << "tools/art/sounds.sh makes it";
        EXPECT_LT(std::filesystem::file_size(file), 16u * 1024) << "short";
    }
}

// Under SDL's disk driver every effect opens, decodes and starts on a channel.
TEST(SoundEffects, EachPlaysThroughTheDiskDriver)
{
    const std::string out = ::testing::TempDir() + "orvanta-sound-" + std::to_string(::getpid()) + ".raw";
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    ::setenv("SDL_DISKAUDIODELAY", "0", 1);
    platform::SoundPlayer& player = platform::SoundPlayer::instance();
    player.reset();
    ASSERT_TRUE(player.hasDevice()) << "the disk driver opens";
    SoundManager::setVolume(1.0f);
    for (const std::string& name : effectNames()) {
        SCOPED_TRACE(name);
        player.stopAllEffects();  // a channel free for each, however slowly the driver drains them
        const unsigned before = player.effectsStarted();
        const size_t slash = name.rfind('/');
        if (slash == std::string::npos)
            SoundManager::playSound(name);
        else
            SoundManager::playSound(name.substr(slash + 1), name.substr(0, slash + 1));
        EXPECT_EQ(player.effectsStarted(), before + 1) << "it decoded and started";
    }
    player.reset();
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::filesystem::remove(out);
}
