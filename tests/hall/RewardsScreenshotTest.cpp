// The treasure and missions popups drawn headless, as the player sees them over the zone chooser.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "hall/QuestLayer.h"
#include "hall/TreasureLayer.h"
#include "platform/testing/ScreenShot.h"
#include "tests/hall/HallPictures.h"
#include "platform/view/PushButton.h"
#include "platform/view/Sheet.h"

namespace {

// Draws both popups in one run and saves a picture of each. The popups get their data as JSON
// text, so no web service is needed. The suffix keeps the pictures of different frame sizes apart:
// the wide run writes treasure-wide.png beside treasure.png. It returns void because the ASSERT
// macros leave the function with a plain return.
void treasureChestsOpenAndTheMissionList(platform::Extent2 frame, const std::string& suffix)
{
    HallPictures pictures(frame, "rewards");
    ASSERT_TRUE(pictures.renderer);
    platform::testing::TestHost& host = pictures.host;
    const std::filesystem::path& dir = pictures.dir;
    platform::Sheet* sheet = platform::Sheet::create();
    host.runScreen(sheet);

    auto* treasure = new TreasureLayer(
        R"({"data":{"treasures":[{"bid":"11","value":"50000"},{"bid":"12","value":"100000"},{"bid":"13","value":"200000"},)"
        R"({"bid":"14","value":"500000"},{"bid":"15","value":"1000000"}],"dialNum":3}})");
    treasure->onOpen();
    sheet->addChild(treasure, 10);
    host.advance(0.5);
    ASSERT_TRUE(host.tap(treasure->startButton));
    host.advance(0.3);  // the chests stand open on their amounts
    EXPECT_GT(platform::testing::captureScreen(host, (dir / ("treasure" + suffix + ".png")).string()), 8u)
        << "a real picture, not a blank frame";
    // The first popup is closed and given half a second to go, so that it does not appear in the
    // missions picture.
    treasure->onClose();
    host.advance(0.5);

    // The three missions cover status 0, 1 and 2, so each kind of row is drawn. Their progress is
    // 2 of 5, 3 of 3 and 1 of 1.
    auto* quests = new QuestLayer(
        R"({"data":[{"bid":"21","name":"Chơi 5 ván","value":"5000","status":0,"cost":"5","unit":"ván","accum":2},)"
        R"({"bid":"22","name":"Thắng 3 ván","value":"10000","status":1,"cost":"3","unit":"ván","accum":3},)"
        R"({"bid":"23","name":"Đăng nhập","value":"2000","status":2,"cost":"1","unit":"ngày đăng nhập","accum":1}]})");
    quests->onOpen();
    sheet->addChild(quests, 10);
    host.advance(0.5);
    EXPECT_GT(platform::testing::captureScreen(host, (dir / ("missions" + suffix + ".png")).string()), 8u)
        << "a real picture, not a blank frame";

}

}  // namespace

// The plain size adds no suffix, so its files keep the short names.
TEST(RewardsScreenshots, TreasureChestsOpenAndTheMissionList) { treasureChestsOpenAndTheMissionList({960, 640}, ""); }
// Started at 16:9, as a wide window or `--size 1280x720`.
TEST(RewardsScreenshots, TreasureChestsOpenAndTheMissionListWide) { treasureChestsOpenAndTheMissionList({1280, 720}, "-wide"); }
