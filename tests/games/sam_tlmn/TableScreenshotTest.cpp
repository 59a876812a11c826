// The two tables drawn headless at the moments a player looks at them longest:
// Tiến lên in mid-hand with four players, Sâm during the báo-sâm question.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/host/ScreenHost.h"
#include "platform/media/ScreenCapture.h"
#include "platform/render/PixelImage.h"
#include "platform/render/RenderServices.h"
#include "platform/render/TreeRenderer.h"
#include "platform/testing/ScreenShot.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"
#include "platform/view/TextLabel.h"
#include "tests/games/sam_tlmn/ShedTable.h"

using namespace shedtest;

namespace {

// Gives a table scene an offscreen renderer, so a test can script the server's messages, advance
// the clock and then save what the view tree draws. Wide changes nothing but the window size
// handed to the base fixture, which lets the same checks run in both shapes.
template <class Table, bool Wide = false>
class ShotFixture : public TableFixture<Table> {
protected:
    // The default window is 3:2 (960 / 640 = 1.5) and the wide one 16:9 (1280 / 720 = 1.78).
    ShotFixture() : TableFixture<Table>(Wide ? platform::Extent2{1280, 720} : platform::Extent2{960, 640}) {}
    void SetUp() override
    {
        platform::RenderServices::install();
        TableFixture<Table>::SetUp();
        renderer = platform::TreeRenderer::offscreen(*this->test.host().view());
        // A fatal failure here ends SetUp and makes GoogleTest skip the test body, but TearDown
        // still runs, then with dir empty.
        ASSERT_TRUE(renderer);
        this->test.host().setRenderer(renderer);
        dir = platform::testing::shotFolder("tables");
    }
    void TearDown() override
    {
        // SetUp is undone in reverse: capture state and the host's renderer go before the render
        // services, and the base fixture goes last.
        platform::ScreenCapture::instance().reset();
        this->test.host().setRenderer(nullptr);
        platform::RenderServices::uninstall();
        if (!platform::testing::keepShots())
            std::filesystem::remove_all(dir);
        TableFixture<Table>::TearDown();
    }
    // Passes on the number the capture helper returns; the tests take a value above 8 as proof
    // that something was drawn.
    size_t shoot(const char* name) { return platform::testing::captureScreen(this->test, (dir / name).string()); }

    // Every shown play button keeps clear of every card on the table, an own card lifted by its
    // choice included.
    void expectButtonsClearOfCards()
    {
        // One fortieth of the visible height: 16 units when it is 640, 18 when it is 720.
        const float lift = platform::ScreenHost::instance().getVisibleSize().height * 0.5f / 20;
        int shown = 0;
        for (platform::ViewElement* button : this->scene->getActionButton()->getChildren()) {
            if (!button->isVisible())
                continue;
            ++shown;
            // Buttons and cards hang under different parents, so both are measured in world
            // coordinates before they are compared.
            const platform::Rect2 b = button->getWorldBoundingBox();
            // Positions count from 1, and 1 is the player's own seat. A position may have no
            // widget or a hidden one, and such seats are skipped.
            for (int position = 1; position <= Table::Rules::kSeats; ++position) {
                auto* seat = this->scene->getSeats()->getPlayer(position);
                if (!seat || !seat->isVisible())
                    continue;
                for (auto* card : seat->getCards()) {
                    platform::Rect2 c = card->getPicture()->getWorldBoundingBox();
                    // World y grows upwards, so adding to the height keeps the bottom edge and
                    // covers the card both at rest and lifted. Only own cards can be chosen, so
                    // the other seats keep their plain box.
                    if (position == 1)
                        c.size.height += lift;
                    SCOPED_TRACE("seat " + std::to_string(position) + ", card " + std::to_string(card->getId()));
                    EXPECT_FALSE(b.intersects(c)) << "a play button lies over a card";
                }
            }
        }
        // Without this the check would pass with no button on show, since the loop would then
        // compare nothing.
        EXPECT_GT(shown, 0);
    }

    // Leaves the scene just after the deal with the own player to move, which is what brings up
    // the play buttons that expectButtonsClearOfCards needs.
    void fourPlayersInMidHand()  // Tiến lên only
    {
        this->open(join({
            on("go", {waiting({entry("me", kMe, kOwnAccount, 250000, 0), entry("Lan", 11, 1002, 180000, 1),
                               entry("Minh", 12, 1003, 92000, 2), entry("Tuấn", 13, 1004, 1200000, 3)})}),
            on("deal", {deal<Table>(kMe, plainHand<Table>())}),
        }));
        // Each step waits for its effect on the scene: all four players must be listed before the
        // deal is sent.
        this->server("go", [&] { return this->scene->getPlayerList().size() == 4; });
        this->server("deal", [&] { return this->scene->isPlaying(); });
        // Half a second past the deal's length, so the cards have landed when the picture is
        // taken.
        this->test.advance(Table::kDeal + 0.5);
    }

    std::shared_ptr<platform::TreeRenderer> renderer;
    std::filesystem::path dir;
};

}  // namespace

using TlmnShot = ShotFixture<TlmnTable>;
using TlmnWideShot = ShotFixture<TlmnTable, true>;
TEST_F(TlmnShot, FourPlayersInMidHand)
{
    fourPlayersInMidHand();
    EXPECT_GT(shoot("tlmn-mid-hand.png"), 8u) << "a real picture, not a blank frame";
    expectButtonsClearOfCards();
}
TEST_F(TlmnWideShot, FourPlayersInMidHand)
{
    fourPlayersInMidHand();
    EXPECT_GT(shoot("tlmn-mid-hand-16x9.png"), 8u);
    expectButtonsClearOfCards();
}

// Before the deal the owner sees the kick mark on the other seat, and the invite button of that
// position lies under it.
TEST_F(TlmnShot, OwnerWaitsWithOneGuest)
{
    open(join({on("go", {waiting({entry("me", kMe, kOwnAccount, 250000, 0), entry("Lan", 11, 1002, 180000, 1)})})}));
    server("go", [&] { return scene->getPlayerList().size() == 2; });
    // The same path that shoot builds from the name, kept because the saved picture is read back
    // below.
    const std::string file = (dir / "tlmn-owner-waits.png").string();
    ASSERT_GT(shoot("tlmn-owner-waits.png"), 8u);

    auto* guest = scene->getUiPlayerBySFSId(11);
    auto* own = scene->getSeats()->getPlayer(1);
    ASSERT_NE(guest, nullptr);
    ASSERT_TRUE(guest->getKickButton()->isVisible());
    EXPECT_FALSE(guest->getKickButton()->getWorldBoundingBox().intersects(guest->getNameLabel()->getWorldBoundingBox()))
        << "the kick mark lies over the name";

    // Beside the avatar a seat looks the same whether or not an invite button lies under it.
    const auto picture = platform::PixelImage::load(file);
    ASSERT_TRUE(picture);
    const float h = platform::ScreenHost::instance().getVisibleSize().height;
    auto besideAvatar = [&](platform::ViewElement* seat) {
        const platform::Point2 c = seat->convertToWorldSpace({0, 0});
        // Samples 44 units left of the seat's origin. World y counts from the bottom and picture
        // rows from the top, hence the flip: y 200 in a height of 640 is row 440. This relies on
        // one pixel per world unit.
        return picture->pixel(static_cast<int>(c.x - 44), static_cast<int>(h - c.y));
    };
    // The own seat serves as the reference for the guest's seat.
    const platform::Color8 over = besideAvatar(guest), plain = besideAvatar(own);
    // Each colour channel may differ by up to 6, which leaves room for blending and rounding.
    for (auto [a, b] : {std::pair{over.r, plain.r}, std::pair{over.g, plain.g}, std::pair{over.b, plain.b}})
        EXPECT_NEAR(a, b, 6) << "the invite button shows through the seat";
}

using SamShot = ShotFixture<SamTable>;
TEST_F(SamShot, DuringTheDeclaration)
{
    // The trailing true in the deal makes the server ask the báo-sâm question; FivePlayersInTurn
    // sends the same ten cards without it and goes straight to a turn.
    open(join({
        on("go", {waiting({entry("me", kMe, kOwnAccount, 250000, 0), entry("bob", 11, 1002, 99000, 1)})}),
        on("deal", {deal<SamTable>(kMe, {1, 2, 5, 9, 10, 14, 18, 22, 26, 52}, true)}),
    }));
    server("go", [&] { return scene->getPlayerList().size() == 2; });
    server("deal", [&] { return scene->isPlaying(); });
    test.advance(SamTable::kDeal + 0.5);
    EXPECT_EQ(scene->getStatusLabel()->getString(), "Đến lượt me báo sâm.");
    EXPECT_GT(shoot("sam-declaration.png"), 8u);
    expectButtonsClearOfCards();
    // The two answers stand one above the other with a gap: touching, they read as one button.
    auto* bao = dynamic_cast<platform::PushButton*>(test.findByText("Báo sâm"));
    // The cast gives null both when the text is not found and when it belongs to another kind of
    // element, so the assertion below covers both.
    auto* decline = dynamic_cast<platform::PushButton*>(test.findByText("Bỏ báo"));
    ASSERT_TRUE(bao && decline);
    // With y growing upwards, the lowest edge of "Báo sâm" must be strictly above the top edge of
    // "Bỏ báo"; equal values would mean touching and fail.
    EXPECT_GT(bao->getWorldBoundingBox().minY(), decline->getWorldBoundingBox().maxY());
}

// Five seats fill both edges: the side hands reach in towards the play buttons.
using SamWideShot = ShotFixture<SamTable, true>;
// Run in the wide window with every Sâm position taken, so the loop over seats meets cards at all
// five.
TEST_F(SamWideShot, FivePlayersInTurn)
{
    open(join({
        on("go", {waiting({entry("me", kMe, kOwnAccount, 250000, 0), entry("bob", 11, 1002, 99000, 1),
                           entry("Lan", 12, 1003, 180000, 2), entry("Minh", 13, 1004, 92000, 3),
                           entry("Tuấn", 14, 1005, 1200000, 4)})}),
        on("deal", {deal<SamTable>(kMe, {1, 2, 5, 9, 10, 14, 18, 22, 26, 52})}),
    }));
    server("go", [&] { return scene->getPlayerList().size() == 5; });
    server("deal", [&] { return scene->isPlaying(); });
    test.advance(SamTable::kDeal + 0.5);
    EXPECT_EQ(scene->getActionStatus(), 3);
    EXPECT_GT(shoot("sam-five-in-turn-16x9.png"), 8u);
    expectButtonsClearOfCards();
}
