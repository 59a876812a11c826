// The two tables drawn headless at the moments a player looks at them longest:
// Tiến lên in mid-hand with four players, Sâm during the báo-sâm question.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/media/ScreenCapture.h"
#include "platform/render/RenderServices.h"
#include "platform/render/TreeRenderer.h"
#include "platform/testing/ScreenShot.h"
#include "platform/view/TextLabel.h"
#include "tests/games/sam_tlmn/ShedTable.h"

using namespace shedtest;

namespace {

template <class Table>
class ShotFixture : public TableFixture<Table> {
protected:
    void SetUp() override
    {
        platform::RenderServices::install();
        TableFixture<Table>::SetUp();
        renderer = platform::TreeRenderer::offscreen(*this->test.host().view());
        ASSERT_TRUE(renderer);
        this->test.host().setRenderer(renderer);
        dir = platform::testing::shotFolder("tables");
    }
    void TearDown() override
    {
        platform::ScreenCapture::instance().reset();
        this->test.host().setRenderer(nullptr);
        platform::RenderServices::uninstall();
        if (!platform::testing::keepShots())
            std::filesystem::remove_all(dir);
        TableFixture<Table>::TearDown();
    }
    size_t shoot(const char* name) { return platform::testing::captureScreen(this->test, (dir / name).string()); }

    std::shared_ptr<platform::TreeRenderer> renderer;
    std::filesystem::path dir;
};

}  // namespace

using TlmnShot = ShotFixture<TlmnTable>;
TEST_F(TlmnShot, FourPlayersInMidHand)
{
    open(join({
        on("go", {waiting({entry("me", kMe, kOwnAccount, 250000, 0), entry("Lan", 11, 1002, 180000, 1),
                           entry("Minh", 12, 1003, 92000, 2), entry("Tuấn", 13, 1004, 1200000, 3)})}),
        on("deal", {deal<TlmnTable>(kMe, plainHand<TlmnTable>())}),
    }));
    server("go", [&] { return scene->getPlayerList().size() == 4; });
    server("deal", [&] { return scene->isPlaying(); });
    test.advance(TlmnTable::kDeal + 0.5);
    EXPECT_GT(shoot("tlmn-mid-hand.png"), 8u) << "a real picture, not a blank frame";
}

using SamShot = ShotFixture<SamTable>;
TEST_F(SamShot, DuringTheDeclaration)
{
    open(join({
        on("go", {waiting({entry("me", kMe, kOwnAccount, 250000, 0), entry("bob", 11, 1002, 99000, 1)})}),
        on("deal", {deal<SamTable>(kMe, {1, 2, 5, 9, 10, 14, 18, 22, 26, 52}, true)}),
    }));
    server("go", [&] { return scene->getPlayerList().size() == 2; });
    server("deal", [&] { return scene->isPlaying(); });
    test.advance(SamTable::kDeal + 0.5);
    EXPECT_EQ(scene->getStatusLabel()->getString(), "Đến lượt me báo sâm.");
    EXPECT_GT(shoot("sam-declaration.png"), 8u);
}
