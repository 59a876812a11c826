/*
 * Checks a lobby table tile by what it shows, what it reports when tapped, how large it is and
 * what reaches the pixels. The fixture puts one empty tile on a running sheet with a recording
 * delegate; a test then fills it through initInfo and reads the labels, marks and recorded calls
 * back. The picture test builds its own host and attaches an offscreen renderer before the screen
 * runs. The tests that install the rendering services uninstall them at their end, because that
 * state is shared by the whole process.
 */
#include "hall/TableLobby.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "hall/TableLobbyDelegate.h"
#include "platform/media/ScreenCapture.h"
#include "platform/render/PixelImage.h"
#include "platform/render/RenderServices.h"
#include "platform/render/TreeRenderer.h"
#include "platform/testing/ScreenShot.h"
#include "platform/testing/TestHost.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"
#include "platform/view/Sheet.h"
#include "platform/view/TextLabel.h"

namespace {

// Call keeps its own copies of the strings, so a recorded tap can be compared after the tile has
// moved on to another table.
struct Taps : TableLobbyDelegate {
    void onJoinTable(const std::string& name, bool locked, const std::string& password) override
    {
        calls.push_back({name, locked, password});
    }
    struct Call {
        std::string name;
        bool locked;
        std::string password;
    };
    std::vector<Call> calls;
};

class TableTileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::Sheet* sheet = platform::Sheet::create();
        tile = TableLobby::create();
        tile->setDelegate(&taps);
        tile->setPosition(300, 100);
        sheet->addChild(tile);
        test.runScreen(sheet);
    }
    platform::testing::TestHost test;
    TableLobby* tile = nullptr;
    Taps taps;
};

}  // namespace

TEST_F(TableTileTest, ShowsTheTableAndReportsTheTap)
{
    // initInfo has not run yet, so this text and the hidden marks are the tile's initial state.
    EXPECT_EQ(tile->playersLabel->getString(), "0/4") << "never filled";
    EXPECT_FALSE(tile->playingMark->isVisible() || tile->jackpotMark->isVisible() || tile->lockMark->isVisible());
    // The tap itself must land; the empty list below then shows that the tile held the report
    // back, not that the button was missed.
    ASSERT_TRUE(test.tap(tile->touchButton));
    EXPECT_TRUE(taps.calls.empty()) << "no table to join yet";

    // The number is what follows a three-byte prefix: "ban12" gives "12", while "ab" and "ban"
    // leave nothing. In the last row ạ fills bytes two to four, so a plain cut after three bytes
    // would leave a broken letter before the 9. That literal is written in two pieces because a
    // hex escape would otherwise take the 9 as another digit.
    const struct {
        const char* name;
        int32_t bet, players, seats;
        bool playing, jackpot, locked;
        const char* number;
        const char* betText;
        const char* seatsText;
    } cases[] = {
        {"ban12", 10000, 3, 4, true, false, true, "Bàn 12", "10.000", "3/4"},
        {"ban7", 500, 0, 2, false, true, false, "Bàn 7", "500", "0/2"},
        {"ab", 1234567, 5, 5, false, false, false, "Bàn ", "1.234.567", "5/5"},
        {"ban", 0, 1, 4, false, false, true, "Bàn ", "0", "1/4"},
        {"b\xE1\xBA\xA1" "9", 100, 1, 4, false, false, false, "Bàn 9", "100", "1/4"},  // ạ across the prefix
    };
    // One tile serves all rows, so a mark switched on by one row must be switched off again by the
    // next: playing is true for "ban12" and false for "ban7".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SFSTableData* t = SFSTableData::create();
        t->name = c.name;
        t->bet = c.bet;
        t->playerCount = c.players;
        t->maxPlayers = c.seats;
        t->isPlaying = c.playing;
        t->hasJackpot = c.jackpot;
        t->isLocked = c.locked;
        tile->initInfo(t);
        EXPECT_EQ(tile->nameLabel->getString(), c.number);
        EXPECT_EQ(tile->betLabel->getString(), c.betText);
        EXPECT_EQ(tile->playersLabel->getString(), c.seatsText);
        EXPECT_EQ(tile->playingMark->isVisible(), c.playing);
        EXPECT_EQ(tile->jackpotMark->isVisible(), c.jackpot);
        EXPECT_EQ(tile->lockMark->isVisible(), c.locked);
        taps.calls.clear();
        test.frame();  // the record outlives the frame it was given in
        ASSERT_TRUE(test.tap(tile->touchButton));
        ASSERT_EQ(taps.calls.size(), 1u);
        EXPECT_EQ(taps.calls[0].name, c.name);
        EXPECT_EQ(taps.calls[0].locked, c.locked);
        // The password stays empty even for the locked tables; the tile passes on the locked flag
        // and leaves the password to its delegate.
        EXPECT_EQ(taps.calls[0].password, "");
    }
}

TEST_F(TableTileTest, GridSizeIsTableAndPlateAsScaled)
{
    const platform::Extent2 size = tile->getTileSize();
    const float s = tile->tablePicture->getScaleY();
    // The table picture is scaled to 3.5 twentieths of a height of 640, which is 112.
    EXPECT_NEAR(tile->tablePicture->getContentSize().height * s, 3.5f / 20 * 640, 0.01f);
    // The plate adds its height at the table's scale, so both parts shrink or grow together.
    EXPECT_FLOAT_EQ(size.height, (tile->tablePicture->getContentSize().height + tile->plate->getContentSize().height) * s);
    EXPECT_FLOAT_EQ(tile->getContentSize().height, size.height + 5) << "the tile's own size keeps 5 more";
    // Fully transparent, yet the button still takes the taps of the test above.
    EXPECT_EQ(tile->touchButton->getOpacity(), 0);
}

TEST(TableTilePicture, TheTableNumberIsDrawnOnThePlate)
{
    platform::testing::TestHost test;
    platform::RenderServices::install();
    auto renderer = platform::TreeRenderer::offscreen(*test.host().view());
    ASSERT_TRUE(renderer);
    test.host().setRenderer(renderer);
    platform::Sheet* sheet = platform::Sheet::create();
    TableLobby* tile = TableLobby::create();
    tile->setPosition(480, 200);
    tile->setScale(2);  // large enough to read the number in the picture
    sheet->addChild(tile);
    test.runScreen(sheet);
    SFSTableData* t = SFSTableData::create();
    t->name = "ban12";
    t->bet = 10000;
    t->maxPlayers = 4;
    tile->initInfo(t);

    const std::string dir = platform::testing::shotFolder("table-tile");
    const std::string path = dir + "/table-tile.png";
    ASSERT_GT(platform::testing::captureScreen(test, path), 2u);
    const auto shot = platform::PixelImage::load(path);
    ASSERT_TRUE(shot);
    const platform::Rect2 box = tile->nameLabel->getWorldBoundingBox();
    size_t gold = 0;
    // World y grows upwards and picture rows grow downwards, so the box is flipped about 640: a
    // label from y 200 to 240 covers rows 400 to 439.
    for (int y = static_cast<int>(640 - box.maxY()); y < static_cast<int>(640 - box.minY()); ++y)
        for (int x = static_cast<int>(box.minX()); x < static_cast<int>(box.maxX()); ++x) {
            const platform::Color8 c = shot->pixel(x, y);
            // The comparison adds 0 or 1. A pixel of 230, 180, 60 counts; white does not, as its
            // green and blue are too high.
            gold += c.r > 200 && c.g > 150 && c.g < 220 && c.b < 130;
        }
    EXPECT_GT(gold, 20u) << "\"Bàn 12\" is drawn in the label's box";
    // The renderer is detached before the services are uninstalled, the reverse of the order they
    // were set up in.
    test.host().setRenderer(nullptr);
    platform::ScreenCapture::instance().reset();
    platform::RenderServices::uninstall();
    if (!platform::testing::keepShots())
        std::filesystem::remove_all(dir);
}

// The jackpot and lock marks stand inside the table's edges, beside the count: the widest count
// keeps clear of both. Pictures over texts are not the layout check's to see.
TEST_F(TableTileTest, TheCountStaysClearOfTheJackpotAndLockMarks)
{
    platform::RenderServices::install();  // the fonts' own widths
    // With every seat taken the label reads "4/4" and then "9/9".
    for (const int seats : {4, 9}) {
        SCOPED_TRACE(seats);
        SFSTableData* t = SFSTableData::create();
        t->name = "ban7";
        t->bet = 7000;
        t->maxPlayers = seats;
        t->playerCount = seats;
        t->isLocked = true;
        t->hasJackpot = true;
        tile->initInfo(t);
        // Both marks must be showing, or keeping clear of them would prove nothing.
        ASSERT_TRUE(tile->jackpotMark->isVisible() && tile->lockMark->isVisible());
        const platform::TextLayout& layout = tile->playersLabel->getLayout();
        ASSERT_FALSE(layout.lines().empty());
        const platform::TextLayout::Line& line = layout.lines()[0];
        // Measures the laid-out line, not the label's whole box, and moves it from the label's own
        // space into world space, where the marks' boxes are given.
        const platform::Rect2 count = tile->playersLabel->getWorldTransform().applyRect(
            {line.origin.x, line.origin.y, line.width, layout.lineHeight()});
        for (const platform::Picture* mark : {tile->jackpotMark, tile->lockMark}) {
            SCOPED_TRACE(mark->getImageName());
            EXPECT_FALSE(count.intersects(mark->getWorldBoundingBox()))
                << tile->playersLabel->getString() << " at " << count.minX() << ".." << count.maxX() << ", the mark at "
                << mark->getWorldBoundingBox().minX() << ".." << mark->getWorldBoundingBox().maxX();
        }
    }
    platform::RenderServices::uninstall();
}
