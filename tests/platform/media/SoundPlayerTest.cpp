/*
 * Checks the effect player against SDL_mixer itself, on SDL's dummy audio driver. The fixture
 * writes a small WAV file and resets the shared player around each test, so that volume, device
 * and once-only messages do not carry over. Tests play the clip, read the mixer channel behind the
 * returned id and look at the log lines. The last test stands apart and checks that messages from
 * ALSA and SDL go to the debug log instead of the terminal.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <alsa/asoundlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/base/DebugLog.h"
#include "platform/media/SoundPlayer.h"

using namespace platform;

namespace {

// A tenth of a second of 8-bit mono tone in a temporary folder, and a player
// on the dummy audio driver.
class SoundFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = std::filesystem::temp_directory_path() / ("orvanta-sound-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        click = (dir / "click.wav").string();
        std::ofstream out(click, std::ios::binary);
        // 800 samples at 8000 a second make the tenth of a second.
        const uint32_t rate = 8000, samples = 800;
        // Both helpers write the bytes as they lie in memory. WAV numbers are little-endian, so
        // this counts on a little-endian host.
        auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
        // The RIFF size leaves out its own first eight bytes: 36 bytes of header remain, plus 800
        // of samples, so 836.
        out.write("RIFF", 4); u32(36 + samples); out.write("WAVEfmt ", 8);
        // The 16-byte format block: PCM, one channel, the sample rate, the byte rate (the same
        // number, as a sample is one byte), one byte per block and 8 bits per sample.
        u32(16); u16(1); u16(1); u32(rate); u32(rate); u16(1); u16(8);
        out.write("data", 4); u32(samples);
        // Eight-bit WAV samples are unsigned with silence at 128, so 200 and 56 swing 72 either
        // way. A period of 16 samples gives a 500 Hz square wave.
        for (uint32_t i = 0; i < samples; ++i)
            out.put(static_cast<char>(i % 16 < 8 ? 200 : 56));
        SoundPlayer::instance().reset();
    }
    void TearDown() override
    {
        SoundPlayer::instance().reset();
        std::filesystem::remove_all(dir);
    }

    std::filesystem::path dir;
    std::string click;
};

}  // namespace

TEST_F(SoundFixture, PlaysAnEffectAtTheVolumeAndSkipsWhatIsMissing)
{
    SoundPlayer& player = SoundPlayer::instance();
    ASSERT_TRUE(player.hasDevice()) << "the dummy driver is a device";
    const unsigned id = player.playEffect(click, false, 1.0f, 0.0f, 1.0f);
    ASSERT_NE(id, 0u);
    // An id is the mixer channel plus one, which leaves 0 free to mean that nothing was started.
    EXPECT_EQ(Mix_Playing(static_cast<int>(id) - 1), 1);
    EXPECT_EQ(Mix_Volume(static_cast<int>(id) - 1, -1), MIX_MAX_VOLUME);

    player.setEffectsVolume(0.5f);
    const unsigned half = player.playEffect(click, false, 1.0f, -1.0f, 0.5f);
    ASSERT_NE(half, 0u);
    // 0.5 of effects volume times 0.5 of gain is a quarter of MIX_MAX_VOLUME. Passing -1 to
    // Mix_Volume reads the volume without changing it.
    EXPECT_EQ(Mix_Volume(static_cast<int>(half) - 1, -1), MIX_MAX_VOLUME / 4) << "volume times gain";

    LogCapture log;
    EXPECT_EQ(player.playEffect((dir / "sound/none.mp3").string()), 0u);
    EXPECT_TRUE(log.lines().empty()) << "a missing file is skipped quietly";

    player.setEffectsVolume(0.0f);
    const unsigned before = player.effectsStarted();
    EXPECT_EQ(player.playEffect(click), 0u);
    EXPECT_EQ(player.effectsStarted(), before) << "volume 0 plays nothing";
    EXPECT_FLOAT_EQ(player.getEffectsVolume(), 0.0f);

    for (float bad : {-3.0f, 7.0f, std::nanf("")}) {
        player.setEffectsVolume(bad);
        // The two bounds cover NaN as well: it fails both comparisons, so they pass only if the
        // player stored a real number instead.
        EXPECT_GE(player.getEffectsVolume(), 0.0f);
        EXPECT_LE(player.getEffectsVolume(), 1.0f);
    }
}

TEST_F(SoundFixture, APitchOtherThanOneIsSaidOnceAndPlayedAtOne)
{
    LogCapture log;
    SoundPlayer& player = SoundPlayer::instance();
    // Each of the three calls must start a sound. Of the two odd pitches only the first may log,
    // and 1.0 gives no reason to.
    EXPECT_NE(player.playEffect(click, false, 1.5f), 0u);
    EXPECT_NE(player.playEffect(click, false, 0.5f), 0u);
    EXPECT_NE(player.playEffect(click, false, 1.0f), 0u);
    int said = 0;
    for (const std::string& line : log.lines())
        said += line.find("pitch") != std::string::npos;
    EXPECT_EQ(said, 1);
}

TEST_F(SoundFixture, WithoutADeviceItIsSilentAndSaysSoOnce)
{
    // Set after SetUp's reset and before the first effect: the test relies on the player choosing
    // its driver only when it is first used.
    setenv("SDL_AUDIODRIVER", "orvanta-no-such-driver", 1);
    std::vector<std::pair<platform::DebugLog::Priority, std::string>> lines;
    // A sink of its own, because the test also checks each line's priority.
    platform::DebugLog::setSink([&](platform::DebugLog::Priority p, const std::string& line) { lines.emplace_back(p, line); });
    SoundPlayer& player = SoundPlayer::instance();
    EXPECT_EQ(player.playEffect(click), 0u);
    EXPECT_EQ(player.playEffect(click), 0u);
    EXPECT_FALSE(player.hasDevice());
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The sink refers to the local vector, so it is taken out before that vector goes away. The
    // driver name is put back for the tests that follow.
    platform::DebugLog::setSink(nullptr);
    int said = 0;
    for (const auto& [priority, line] : lines)
        if (line.find("no audio device") != std::string::npos) {
            ++said;
            EXPECT_EQ(priority, platform::DebugLog::Priority::Info) << "an expected state, not a warning";
        }
    EXPECT_EQ(said, 1);
    EXPECT_EQ(player.effectsStarted(), 0u);
}

// The sound library's own complaints about a missing card reach the debug log, never the
// terminal on their own.
TEST(AudioLibraries, TheirLinesGoToTheDebugLog)
{
    SoundPlayer::quietAudioLibraries();
    LogCapture log;
    ::testing::internal::CaptureStderr();
    snd_pcm_t* pcm = nullptr;
    // No sound set-up defines this name, so the call fails with or without a card. Nothing was
    // opened, and so nothing needs closing.
    EXPECT_LT(snd_pcm_open(&pcm, "orvanta_no_such_device", SND_PCM_STREAM_PLAYBACK, 0), 0);
    SDL_Log("a line of %s", "the media library");
    const std::string terminal = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(terminal, "");
    EXPECT_TRUE(log.contains("alsa: ")) << ::testing::PrintToString(log.lines());
    EXPECT_TRUE(log.contains("sdl: ")) << ::testing::PrintToString(log.lines());
}
