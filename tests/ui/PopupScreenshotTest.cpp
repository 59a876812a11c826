// The shared popups drawn headless, as a player would see them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/GVariables.h"
#include "net/SFSUserInfoData.h"
#include "platform/media/ScreenCapture.h"
#include "platform/render/RenderServices.h"
#include "platform/render/TreeRenderer.h"
#include "platform/testing/ScreenShot.h"
#include "platform/view/PushButton.h"
#include "platform/view/TextLabel.h"
#include "tests/ui/PopupFixture.h"
#include "ui/AlertPopup.h"
#include "ui/ChatLayer.h"
#include "ui/FinishPlayerData.h"
#include "ui/InfoPlayer.h"
#include "ui/ListInviteLayer.h"
#include "ui/OVFinishPopup.h"
#include "ui/PassLockLayer.h"

namespace {

// Draws the popups into an offscreen renderer and saves pictures of them. The scenarios are member
// functions of this class, so the normal and the wide fixture run the same steps and differ only
// in frame size and file suffix.
class PopupScreenshotTest : public uitest::PopupTest {
protected:
    // The suffix keeps the two sizes from writing over each other: "chat" gives chat.png here and
    // chat-wide.png in the wide fixture.
    explicit PopupScreenshotTest(platform::Extent2 frame = {960, 640}, const char* suffix = "")
        : PopupTest(frame), suffix(suffix) {}
    void SetUp() override
    {
        platform::RenderServices::install();
        renderer = platform::TreeRenderer::offscreen(*test.host().view());
        ASSERT_TRUE(renderer);
        test.host().setRenderer(renderer);
        // The base setup comes after the renderer is in place because it runs the first screen.
        uitest::PopupTest::SetUp();
        dir = platform::testing::shotFolder("popups");
    }
    void TearDown() override
    {
        // The capture is reset while the render services are still installed.
        platform::ScreenCapture::instance().reset();
        platform::RenderServices::uninstall();
        if (!platform::testing::keepShots())
            std::filesystem::remove_all(dir);
    }

    // The picture once the popup's pop-in has run; its distinct colours.
    size_t shoot(const std::string& name)
    {
        // Half a second of frames, so the picture shows the popup at rest and not part way through
        // growing.
        test.advance(0.5);
        return platform::testing::captureScreen(test, (dir / (name + suffix + ".png")).string());
    }
    void messageBoxAndPlayerCard();
    void theTablesPopups();

    std::string suffix;
    std::shared_ptr<platform::TreeRenderer> renderer;
    std::filesystem::path dir;
};

// Started at 16:9: the design height stays, the width grows.
class PopupWideScreenshotTest : public PopupScreenshotTest {
protected:
    // With the height held at 640, a 16:9 frame is about 1138 units wide instead of 960.
    PopupWideScreenshotTest() : PopupScreenshotTest({1280, 720}, "-wide") {}
};

}  // namespace

TEST_F(PopupScreenshotTest, MessageBoxAndPlayerCard) { messageBoxAndPlayerCard(); }
TEST_F(PopupWideScreenshotTest, MessageBoxAndPlayerCard) { messageBoxAndPlayerCard(); }
TEST_F(PopupScreenshotTest, TheTablesPopups) { theTablesPopups(); }
TEST_F(PopupWideScreenshotTest, TheTablesPopups) { theTablesPopups(); }

void PopupScreenshotTest::messageBoxAndPlayerCard()
{
    open(new AlertPopup("Bạn có chắc muốn rời bàn chơi không?", 1, nullptr, nullptr));
    // The count of distinct colours is a low bar on purpose: it catches an empty frame without
    // tying the test to exact pixels.
    EXPECT_GT(shoot("message-box"), 8u) << "a real picture, not a blank frame";

    // Every popup opens under the same tag, so the old one is taken off first and a frame is run
    // before the next is added.
    sheet->removeChildByTag(kPopupTag);
    test.frame();
    SFSUserInfoData* player = SFSUserInfoData::create();
    player->name = "Nguyễn Văn Bình";
    player->money = 1234567;
    player->level = 12;
    player->vipTier = 2;  // the longest membership text
    // The top-up button needs the own account, and the chained assignment below makes the game
    // entry match the current game.
    player->accountId = GVariables::selfInfo->accountId;
    GameServerData* game = GameServerData::create();
    game->id = GVariables::m_idCurrentGame = "SAM";
    game->showMoneyADD = true;
    GVariables::m_vGameServerData->pushBack(game);
    InfoPlayer* card = open(new InfoPlayer(nullptr, player));
    EXPECT_GT(shoot("player-card"), 8u);
    // The card made its button when it opened, so the globals can go now. Clearing them before the
    // ASSERT below matters, as a failed one returns at once and would leave them set for later
    // tests.
    GVariables::m_vGameServerData->clear();
    GVariables::m_idCurrentGame.clear();

    ASSERT_NE(card->getNapButton(), nullptr);
    // Name, level, money and membership take one line each, so a fifth line would mean that one
    // had wrapped.
    EXPECT_EQ(card->getText()->getLineCount(), 4u) << "no line of the card wraps";
    // With y pointing up, the button's top edge may touch the text's bottom edge but not pass it.
    EXPECT_LE(card->getNapButton()->getWorldBoundingBox().maxY(), card->getText()->getWorldBoundingBox().minY())
        << "the top-up button lies under the text, not over it";
}

// The table's popups: the chat with its history, the password prompt, the invitation list and the
// hand's summary.
void PopupScreenshotTest::theTablesPopups()
{
    open(new ChatLayer({"Lan: chào cả bàn", "Minh: đánh nhanh lên nào"}, nullptr));
    EXPECT_GT(shoot("chat"), 8u);

    sheet->removeChildByTag(kPopupTag);
    test.frame();
    // No listener is given, since nothing is pressed here.
    open(new PassLockLayer());
    EXPECT_GT(shoot("table-password"), 8u);

    sheet->removeChildByTag(kPopupTag);
    test.frame();
    ListWaitingData* waiting = ListWaitingData::create();
    // Both pairs must deduce to the same type for the list to compile, so the amounts are written
    // as doubles.
    for (const auto& [name, money] : {std::pair{"Trần Thăng Long", 1500000.0}, std::pair{"Minh", 20000.0}}) {
        SFSUserInfoData* p = SFSUserInfoData::create();
        p->name = name;
        p->money = money;
        waiting->players.pushBack(p);
    }
    open(new ListInviteLayer(waiting));
    EXPECT_GT(shoot("invitations"), 8u);

    sheet->removeChildByTag(kPopupTag);
    test.frame();
    // One gain and one loss, so the picture shows both signs of the money column.
    open(new OVFinishPopup({FinishPlayerData::create("Lan", "Tới trắng", 12000), FinishPlayerData::create("Minh", "Thua", -12000)}));
    EXPECT_GT(shoot("hand-summary"), 8u);
}
