#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "games/tala/TALA_Card.h"
#include "games/tala/TALA_UserLayout.h"
#include "platform/host/ScreenHost.h"
#include "platform/media/ScreenCapture.h"
#include "platform/render/RenderServices.h"
#include "platform/render/TreeRenderer.h"
#include "platform/testing/ScreenShot.h"
#include "platform/view/TextLabel.h"
#include "tests/games/tala/TalaTable.h"

using namespace tala_test;

namespace {

constexpr platform::Extent2 kWide{1280, 720};  // 1137.8 x 640

// A four-player table in mid-hand, melds laid at two seats, drawn offscreen to a PNG.
void fourPlayersMidHand(platform::Extent2 frame, const char* picture)
{
    platform::RenderServices::install();
    TableFixture t(7, 0, frame);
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

    // The own seat's buttons stand on its frame's right, where the hand begins: no card covers them,
    // and the info button stands whole below the kick button and the owner mark (the kick's place).
    const TALA_UserLayout* own = t.scene->seatOf(7);
    ASSERT_NE(own, nullptr);
    EXPECT_FALSE(own->getKickButton()->getWorldBoundingBox().intersects(own->getInfoButton()->getWorldBoundingBox()));
    ASSERT_FALSE(t.scene->getHandCards().empty());
    for (const TALA_Card* card : t.scene->getHandCards())
        EXPECT_FALSE(card->getWorldBoundingBox().intersects(own->getInfoButton()->getWorldBoundingBox()))
            << "card " << card->getZOrder();

    // The turn ring runs round the active seat's avatar and crosses neither its name nor its balance.
    const TALA_UserLayout* active = t.scene->seatOf(13);
    ASSERT_NE(active, nullptr);
    const platform::ViewElement* ring = active->getChildByName(TALA_UserLayout::kTimerName);
    ASSERT_NE(ring, nullptr);
    for (const platform::ViewElement* text : {active->getNameLabel(), active->getMoneyLabel()})
        EXPECT_FALSE(text->getWorldBoundingBox().intersects(ring->getWorldBoundingBox()));

    // The jackpot's sum stands whole on its plate, in the half the plate's title leaves free.
    ASSERT_TRUE(t.scene->getJackpotLabel()->isVisibleInTree());
    const platform::Rect2 plate = t.scene->getJackpotPicture()->getWorldBoundingBox();
    const platform::Rect2 sum = t.scene->getJackpotLabel()->getWorldBoundingBox();
    EXPECT_GE(sum.origin.x, plate.origin.x + plate.size.width / 2);
    EXPECT_LE(sum.origin.x + sum.size.width, plate.origin.x + plate.size.width);

    const std::filesystem::path dir = platform::testing::shotFolder("tala");
    EXPECT_GT(platform::testing::captureScreen(t.test, (dir / picture).string()), 8u)
        << "a real picture, not a blank frame";
    t.test.host().setRenderer(nullptr);
    platform::RenderServices::uninstall();
    platform::ScreenCapture::instance().reset();
    if (!platform::testing::keepShots())
        std::filesystem::remove_all(dir);
}

// The own lay-down: the proposed melds lie on the lay-down frame, which holds all of them over the
// deck, so the deck and its count do not show between the rows.
void layDownPreview(platform::Extent2 frame, const char* picture)
{
    platform::RenderServices::install();
    TableFixture t(7, 0, frame);
    auto renderer = platform::TreeRenderer::offscreen(*t.test.host().view());
    ASSERT_TRUE(renderer);
    t.test.host().setRenderer(renderer);
    t.feed(waitingState(7, 5000, 15, 10, {{1007, 7, "me", 0}, {1009, 9, "bob", 1}}));
    t.feed(Msg("122").i(7).shorts({7, 11, 15, 19, 24, 28, 32, 25, 45, 50}));
    t.test.advance(1.5);
    t.feed(Msg("137").i(7).b(false).shorts({11, 15, 19, -1, 24, 28, 32}));
    t.test.advance(1);
    ASSERT_TRUE(t.scene->isLayDownMode());

    const platform::ViewElement* board = t.scene->getEffectLayer()->getChildByTag(500);
    ASSERT_NE(board, nullptr);
    const platform::Rect2 box = board->getWorldBoundingBox();
    EXPECT_TRUE(box.intersects(t.scene->getDeckLabel()->getWorldBoundingBox()));
    auto proposed = [&](int32_t id) {
        for (const auto& group : t.scene->previewGroups())
            if (std::find(group.begin(), group.end(), id) != group.end())
                return true;
        return false;
    };
    int shown = 0;
    for (const platform::ViewElement* e : t.scene->getEffectLayer()->getChildren()) {
        const auto* card = dynamic_cast<const TALA_Card*>(e);
        if (!card || !card->isVisibleInTree() || !proposed(card->id))
            continue;
        ++shown;
        const platform::Rect2 c = card->getWorldBoundingBox();
        EXPECT_GE(c.origin.x, box.origin.x) << "card " << card->id;
        EXPECT_GE(c.origin.y, box.origin.y) << "card " << card->id;
        EXPECT_LE(c.origin.x + c.size.width, box.origin.x + box.size.width) << "card " << card->id;
        EXPECT_LE(c.origin.y + c.size.height, box.origin.y + box.size.height) << "card " << card->id;
    }
    EXPECT_EQ(shown, 6) << "the two proposed melds";

    const std::filesystem::path dir = platform::testing::shotFolder("tala");
    EXPECT_GT(platform::testing::captureScreen(t.test, (dir / picture).string()), 8u);
    t.test.host().setRenderer(nullptr);
    platform::RenderServices::uninstall();
    platform::ScreenCapture::instance().reset();
    if (!platform::testing::keepShots())
        std::filesystem::remove_all(dir);
}

}  // namespace

TEST(TALA_TableCapture, FourPlayersMidHandWithLaidMeldsDraws) { fourPlayersMidHand({960, 640}, "four-players.png"); }
TEST(TALA_TableCapture, FourPlayersMidHandAtSixteenByNine) { fourPlayersMidHand(kWide, "four-players-wide.png"); }
TEST(TALA_TableCapture, LayDownPreviewLiesOnItsFrame) { layDownPreview({960, 640}, "lay-down.png"); }
TEST(TALA_TableCapture, LayDownPreviewAtSixteenByNine) { layDownPreview(kWide, "lay-down-wide.png"); }
