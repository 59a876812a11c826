// The message box and the player card drawn headless, as a player would see them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "net/SFSUserInfoData.h"
#include "platform/media/ScreenCapture.h"
#include "platform/render/RenderServices.h"
#include "platform/render/TreeRenderer.h"
#include "platform/testing/ScreenShot.h"
#include "tests/ui/PopupFixture.h"
#include "ui/AlertPopup.h"
#include "ui/InfoPlayer.h"

namespace {

class PopupScreenshotTest : public uitest::PopupTest {
protected:
    void SetUp() override
    {
        platform::RenderServices::install();
        renderer = platform::TreeRenderer::offscreen(*test.host().view());
        ASSERT_TRUE(renderer);
        test.host().setRenderer(renderer);
        uitest::PopupTest::SetUp();
        dir = platform::testing::shotFolder("popups");
    }
    void TearDown() override
    {
        platform::ScreenCapture::instance().reset();
        platform::RenderServices::uninstall();
        if (!platform::testing::keepShots())
            std::filesystem::remove_all(dir);
    }

    // The picture once the popup's pop-in has run; its distinct colours.
    size_t shoot(const std::string& name)
    {
        test.advance(0.5);
        return platform::testing::captureScreen(test, (dir / name).string());
    }

    std::shared_ptr<platform::TreeRenderer> renderer;
    std::filesystem::path dir;
};

}  // namespace

TEST_F(PopupScreenshotTest, MessageBoxAndPlayerCard)
{
    open(new AlertPopup("Bạn có chắc muốn rời bàn chơi không?", 1, nullptr, nullptr));
    EXPECT_GT(shoot("message-box.png"), 8u) << "a real picture, not a blank frame";

    sheet->removeChildByTag(kPopupTag);
    test.frame();
    SFSUserInfoData* player = SFSUserInfoData::create();
    player->name = "Nguyễn Văn Bình";
    player->money = 1234567;
    player->level = 12;
    player->vipTier = 3;
    player->accountId = 4242;
    open(new InfoPlayer(nullptr, player));
    EXPECT_GT(shoot("player-card.png"), 8u);
}
