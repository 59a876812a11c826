// The hall's screens drawn headless, as a player first sees them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/SceneManager.h"
#include "core/Singleton.h"
#include "hall/ButtonBarBottom.h"
#include "hall/ChoseGameScene.h"
#include "platform/view/PushButton.h"
#include "platform/media/ScreenCapture.h"
#include "platform/render/RenderServices.h"
#include "platform/render/TreeRenderer.h"
#include "platform/testing/ScreenShot.h"
#include "platform/testing/TestHost.h"

namespace {

void signInRegistrationChooserAndNewsBoard(platform::Extent2 frame, const std::string& suffix)
{
    platform::testing::TestHost host(frame);
    platform::RenderServices::install();
    auto renderer = platform::TreeRenderer::offscreen(*host.host().view());
    ASSERT_TRUE(renderer);
    host.host().setRenderer(renderer);
    const std::filesystem::path dir = platform::testing::shotFolder("hall");

    const struct {
        int scene;
        const char* file;
    } screens[] = {{1, "sign-in"}, {2, "registration"}, {3, "game-chooser"}, {5, "news-board"}};
    for (const auto& s : screens) {
        SCOPED_TRACE(s.file);
        Singleton<SceneManager>::getInstance()->switchScene(s.scene);
        host.advance(0.5);
        EXPECT_GT(platform::testing::captureScreen(host, (dir / (s.file + suffix + ".png")).string()), 8u) << "a real picture, not a blank frame";
        if (auto* chooser = host.findByType<ChoseGameScene>()) {
            // The bar grows with the width: at 16:9 it must still leave the lower row's names clear.
            const float barTop = chooser->getBottomBar()->getWorldBoundingBox().maxY();
            for (size_t i = 0; i < 9; ++i)
                EXPECT_GE(chooser->getNamePlate(i)->getWorldBoundingBox().minY(), barTop) << "plate " << i;
        }
    }
    host.host().end();
    host.frame();
    platform::ScreenCapture::instance().reset();
    platform::RenderServices::uninstall();
    if (!platform::testing::keepShots())
        std::filesystem::remove_all(dir);
}

}  // namespace

TEST(HallScreenshots, SignInRegistrationChooserAndNewsBoard) { signInRegistrationChooserAndNewsBoard({960, 640}, ""); }
// Started at 16:9, as a wide window or `--size 1280x720`.
TEST(HallScreenshots, SignInRegistrationChooserAndNewsBoardWide) { signInRegistrationChooserAndNewsBoard({1280, 720}, "-wide"); }
