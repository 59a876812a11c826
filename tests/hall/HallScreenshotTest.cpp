// The hall's screens drawn headless, as a player first sees them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/SceneManager.h"
#include "core/Singleton.h"
#include "hall/ButtonBarBottom.h"
#include "hall/ChoseGameScene.h"
#include "platform/view/PushButton.h"
#include "platform/testing/ScreenShot.h"
#include "tests/hall/HallPictures.h"

namespace {

void signInRegistrationChooserAndNewsBoard(platform::Extent2 frame, const std::string& suffix)
{
    HallPictures pictures(frame, "hall");
    ASSERT_TRUE(pictures.renderer);
    platform::testing::TestHost& host = pictures.host;
    const std::filesystem::path& dir = pictures.dir;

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
}

}  // namespace

TEST(HallScreenshots, SignInRegistrationChooserAndNewsBoard) { signInRegistrationChooserAndNewsBoard({960, 640}, ""); }
// Started at 16:9, as a wide window or `--size 1280x720`.
TEST(HallScreenshots, SignInRegistrationChooserAndNewsBoardWide) { signInRegistrationChooserAndNewsBoard({1280, 720}, "-wide"); }
