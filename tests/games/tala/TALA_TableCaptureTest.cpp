#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "platform/host/ScreenHost.h"
#include "platform/media/ScreenCapture.h"
#include "platform/render/RenderServices.h"
#include "platform/render/TreeRenderer.h"
#include "tests/games/tala/TalaTable.h"

using namespace tala_test;

// A four-player table in mid-hand, melds laid at two seats, drawn offscreen to a PNG.
TEST(TALA_TableCapture, FourPlayersMidHandWithLaidMeldsDraws)
{
    platform::RenderServices::install();
    TableFixture t;
    auto renderer = platform::TreeRenderer::offscreen(*t.test.host().view());
    ASSERT_TRUE(renderer);
    t.test.host().setRenderer(renderer);
    t.feed(waitingState(7, 5000, 15, 10,
                        {{1007, 7, "me", 0}, {1009, 9, "bob", 1}, {1011, 11, "Nguyễn Văn Cường", 2}, {1013, 13, "lan", 3}}));
    t.feed(Msg("122").i(7).shorts({7, 11, 15, 19, 24, 28, 32, 25, 45, 50}));
    t.test.advance(1.5);
    t.feed(Msg("126").i(7).s(50).i(9).b(false).b(false));
    t.feed(Msg("126").i(9).s(2).i(11).b(false).b(false));
    t.feed(Msg("130").i(9).b(false).shorts({0, 4, 8, -1, 13, 17, 21}));
    t.feed(Msg("126").i(11).s(30).i(13).b(false).b(false));
    t.feed(Msg("130").i(7).b(false).shorts({11, 15, 19}));
    t.test.advance(1);

    const auto dir = std::filesystem::temp_directory_path() / "tala-capture";
    std::filesystem::create_directories(dir);
    const auto shot = dir / "four-players.png";
    std::optional<bool> ok;
    platform::ScreenCapture::instance().captureScreen([&](bool success, const std::string&) { ok = success; },
                                                      shot.string());
    t.test.frame();
    t.test.frame();
    t.test.host().setRenderer(nullptr);
    ASSERT_EQ(ok, std::optional<bool>(true));
    EXPECT_TRUE(std::filesystem::exists(shot));
}
