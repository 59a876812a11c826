#include <gtest/gtest.h>

#include "games/sam_tlmn/SheddingSetting.h"
#include "platform/view/PushButton.h"
#include "platform/view/RadialTimer.h"
#include "tests/games/sam_tlmn/ShedTable.h"

using namespace shedtest;

namespace {

template <class Table>
using GuardsTest = TableFixture<Table>;
using Tables = ::testing::Types<SamTable, TlmnTable>;
TYPED_TEST_SUITE(GuardsTest, Tables, TableNames);

constexpr int kBob = 11;
constexpr int kCat = 12;

// A seat entry as the tournament zone sends it: the tournament balance follows.
std::string tourEntry(const std::string& name, int sid, int account, int seat)
{
    return entry(name, sid, account, 1, seat) + "," + dbl(500);
}

}  // namespace

// In the tournament zone the owner may not kick, swap seats or change the settings: each asks
// nothing of the server and says why.
TYPED_TEST(GuardsTest, TheTournamentRefusesKicksSwapsAndSettings)
{
    GVariables::m_iCurrentZone = 3;
    this->open(on("go", {waiting({tourEntry("me", kMe, kOwnAccount, 0), tourEntry("bob", kBob, 1002, 1),
                                  tourEntry("cat", kCat, 1003, 2)})}));
    auto* scene = this->scene;
    this->server("go", [&] { return scene->getPlayerList().size() == 3; });
    auto* bob = scene->getUiPlayerBySFSId(kBob);
    auto* cat = scene->getUiPlayerBySFSId(kCat);
    ASSERT_TRUE(bob && cat);
    for (auto* seat : {bob, cat})  // placeholder images are large enough to cover the drag area
        seat->getInfoButton()->setVisible(false);

    const struct {
        const char* why;
        std::function<void()> act;
        const char* text;
    } cases[] = {
        {"kick", [&] { ASSERT_TRUE(this->test.tap(bob->getKickButton())); }, "Không thể KICK người chơi trong giải đấu!"},
        {"swap",
         [&] {
             bob->getKickButton()->setVisible(false);
             cat->getKickButton()->setVisible(false);
             this->test.drag(bob->getDragArea()->getWorldCenter(), cat->getDragArea()->getWorldCenter());
         },
         "Không thể đổi vị trí người chơi trong giải đấu!"},
        {"settings",
         [&] {
             ASSERT_TRUE(this->test.tap(scene->getTopBar()->getSettingButton()));
             ASSERT_TRUE(this->test.tap(scene->getTopBar()->getMenuEntry(0)));
         },
         "Không thể cài đặt trong Giải Đấu"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        c.act();
        EXPECT_EQ(this->boxText(), c.text);
        ASSERT_NE(this->box(), nullptr);
        this->box()->onClose();
        for (int i = 0; i < 3; ++i)
            this->test.frame();
    }
    EXPECT_EQ(this->test.template findByType<SheddingSetting<typename TypeParam::Rules>>(), nullptr);
    for (const char* cmd : {"103", "114", "105"})
        EXPECT_EQ(this->sent(cmd), 0u) << cmd;
}

// The back key opens one leave question; pressed again it closes that question alone (one key,
// one action), and a third press asks again. The top bar's back button asks the same. OK leaves
// for the lobby, which rejoins the room.
TYPED_TEST(GuardsTest, TheBackKeyAsksOnce)
{
    this->open(on("go", {waiting({entry("me", kMe, kOwnAccount, 1, 0)})}));
    auto* scene = this->scene;
    this->server("go", [&] { return scene->getPlayerList().size() == 1; });
    this->test.pressBack();
    this->test.frame();
    ASSERT_EQ(this->test.template findAllOfType<AlertPopup>().size(), 1u);
    this->test.pressBack();
    this->test.frame();
    EXPECT_EQ(this->test.template findAllOfType<AlertPopup>().size(), 0u) << "the second press closes the question";
    this->test.pressBack();
    this->test.frame();
    ASSERT_EQ(this->test.template findAllOfType<AlertPopup>().size(), 1u);
    EXPECT_EQ(this->box()->getKind(), 2);
    EXPECT_EQ(this->boxText(), "Bạn muốn ra khỏi bàn chơi?");
    EXPECT_EQ(this->box()->getTag(), TypeParam::Scene::kLeaveTag);
    this->box()->onClose();
    this->test.frame();
    ASSERT_TRUE(this->test.tap(scene->getTopBar()->getBackButton()));
    ASSERT_EQ(this->test.template findAllOfType<AlertPopup>().size(), 1u);
    EXPECT_EQ(this->boxText(), "Bạn muốn ra khỏi bàn chơi?");
    ASSERT_TRUE(this->test.tap(this->box()->getOkButton()));
    EXPECT_EQ(this->manager().m_iCurrentScene, kSceneLobby);
    EXPECT_TRUE(GVariables::m_bBackRoom);
}

// "2" brings a listed player's balances (and the own one to the session); "111" gives a listed
// player a new server id that every later message uses. Unlisted ids change nothing.
TYPED_TEST(GuardsTest, BalanceUpdatesAndIdChangesReachOnlyListedPlayers)
{
    using Table = TypeParam;
    auto update = [](int account, double money) {
        return send("2", join({txt("x"), dbl(money), i32(account), i32(7), i32(8), i32(9), i32(10)}));
    };
    this->open(join({
        on("go", {waiting({entry("me", kMe, kOwnAccount, 1, 0), entry("bob", kBob, 1002, 1, 1)})}),
        on("money", {update(9999, 1), update(1002, 4500), update(kOwnAccount, 7200)}),
        on("ids", {send("111", join({i32(77), i32(kBob)})), send("111", join({i32(kBob), i32(21)}))}),
        on("deal", {deal<Table>(21, plainHand<Table>())}),
    }));
    auto* scene = this->scene;
    this->server("go", [&] { return scene->getPlayerList().size() == 2; });
    auto* bob = scene->getUiPlayerBySFSId(kBob);
    ASSERT_NE(bob, nullptr);

    this->server("money", [&] { return scene->getPlayerById(kOwnAccount)->money == 7200; });
    EXPECT_EQ(scene->getPlayerById(1002)->money, 4500);
    EXPECT_EQ(scene->getPlayerById(1002)->infoA, 7);
    EXPECT_EQ(scene->getPlayerById(1002)->infoC, 9);
    EXPECT_EQ(scene->getPlayerById(1002)->infoB, 10);
    EXPECT_EQ(GVariables::selfInfo->money, 7200);
    EXPECT_EQ(scene->getPlayerById(9999), nullptr);
    EXPECT_EQ(scene->getPlayerList().size(), 2u);

    this->server("ids", [&] { return scene->getPlayerBySFSId(21) != nullptr; });  // in order: the unlisted one came first
    EXPECT_EQ(scene->getPlayerBySFSId(kBob), nullptr) << "an unlisted old id gives nobody bob's old id";
    EXPECT_EQ(scene->getPlayerBySFSId(77), nullptr);
    EXPECT_EQ(scene->getUiPlayerBySFSId(21), bob);
    this->server("deal", [&] { return scene->isPlaying(); });
    EXPECT_TRUE(bob->getRing()->isVisible()) << "the turn finds bob by the new id";
}
