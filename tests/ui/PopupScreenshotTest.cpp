// The message box and the player card drawn headless, as a player would see them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <unistd.h>

#include "net/SFSUserInfoData.h"
#include "platform/media/ScreenCapture.h"
#include "platform/render/PixelImage.h"
#include "platform/render/RenderServices.h"
#include "platform/render/TreeRenderer.h"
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
        // ORVANTA_SHOT_DIR keeps the pictures for a person to look at.
        const char* keep = std::getenv("ORVANTA_SHOT_DIR");
        dir = keep ? std::filesystem::path(keep)
                   : std::filesystem::temp_directory_path() / ("orvanta-popups-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override
    {
        platform::ScreenCapture::instance().reset();
        platform::RenderServices::uninstall();
        if (!std::getenv("ORVANTA_SHOT_DIR"))
            std::filesystem::remove_all(dir);
    }

    // Captures the next frames once the popup's pop-in has run; the distinct colours of the shot.
    size_t shoot(const std::string& name)
    {
        test.advance(0.5);
        const std::string path = (dir / name).string();
        std::optional<bool> ok;
        platform::ScreenCapture::instance().captureScreen([&](bool success, const std::string&) { ok = success; }, path);
        test.frame();
        test.frame();
        EXPECT_TRUE(ok.value_or(false));
        const auto shot = platform::PixelImage::load(path);
        if (!shot)
            return 0;
        std::set<uint32_t> colours;
        for (int y = 0; y < shot->height(); y += 3)
            for (int x = 0; x < shot->width(); x += 3) {
                const platform::Color8 c = shot->pixel(x, y);
                colours.insert(uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b);
            }
        return colours.size();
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
