#include <gtest/gtest.h>

#include "games/sam_tlmn/SheddingActionButton.h"
#include "net/ErrorData.h"
#include "platform/room/PayloadBuffer.h"
#include "platform/view/PushButton.h"
#include "platform/view/RadialTimer.h"
#include "platform/view/TextLabel.h"
#include "tests/games/sam_tlmn/ShedTable.h"

using namespace shedtest;

namespace {

template <class Table>
using FlowTest = TableFixture<Table>;
using Tables = ::testing::Types<SamTable, TlmnTable>;
TYPED_TEST_SUITE(FlowTest, Tables, TableNames);

constexpr int kBob = 11;
constexpr int kCat = 12;

// Watches the lobby's side of a kick.
struct KickWatch {
    KickWatch()
    {
        platform::NoticeBoard::instance().addObserver(this, "EVENT_KICK", [this](platform::CountedObject* o) {
            auto* e = dynamic_cast<ErrorData*>(o);
            message = e ? e->message : "?";
            scene = Singleton<SceneManager>::getInstance()->m_iCurrentScene;
        });
    }
    ~KickWatch() { platform::NoticeBoard::instance().removeAllObservers(this); }
    std::string message;
    int scene = -1;
};

platform::PayloadBuffer::Bytes bytesOf(const peer::PeerRequest& r) { return r.data; }

}  // namespace

// The owner kicks bob; bob's own table, told "104", goes to the lobby and the lobby hears why.
// During the result the kick waits for the reset.
TYPED_TEST(FlowTest, AKickSendsTheSeatAndAKickedPlayerLeavesOnlyAfterTheResult)
{
    using Table = TypeParam;
    KickWatch watch;
    this->open(join({
        on("go", {waiting({entry("me", kMe, kOwnAccount, 1, 0), entry("bob", kBob, 1002, 1, 1)})}),
        on("deal", {deal<Table>(kMe, plainHand<Table>())}),
        on("end", {result<Table>({{"me", 10}, {"bob", -10}}), send("104", txt("Bạn bị chủ bàn mời ra"))}),
    }));
    auto* scene = this->scene;
    this->server("go", [&] { return scene->getPlayerList().size() == 2; });

    auto* bob = scene->getUiPlayerBySFSId(kBob);
    ASSERT_NE(bob, nullptr);
    ASSERT_TRUE(this->test.tap(bob->getKickButton()));
    ASSERT_TRUE(this->waitSent("103"));
    platform::PayloadBuffer kicked(this->peer.requests("103")[0].data);
    EXPECT_EQ(kicked.readInt(), kBob);

    this->server("deal", [&] { return scene->isPlaying(); });
    this->test.advance(Table::kDeal + 0.1);
    this->server("end", [&] { return scene->isShowingResult(); });
    for (int i = 0; i < 5; ++i)
        this->test.frame();
    this->test.advance(2.5);
    EXPECT_EQ(watch.scene, -1) << "the result is still on show";
    EXPECT_EQ(this->manager().m_iCurrentScene, Table::kScene);
    this->test.advance(4);
    EXPECT_EQ(watch.message, "Bạn bị chủ bàn mời ra");
    EXPECT_EQ(watch.scene, kSceneLobby) << "the lobby is current when it hears of the kick";
    EXPECT_TRUE(GVariables::m_bBackRoom);
}

// Dragging bob's seat onto cat's asks the server to swap them; the server's "115" swaps the
// two by server id. A drag the system cancels snaps back and sends nothing.
TYPED_TEST(FlowTest, ASeatDraggedOntoAnotherAsksForTheSwap)
{
    this->open(join({
        on("go", {waiting({entry("me", kMe, kOwnAccount, 1, 0), entry("bob", kBob, 1002, 1, 1), entry("cat", kCat, 1003, 1, 2)})}),
        on("114", {send("115", join({i32(kBob), i32(kCat)}))}),
    }));
    auto* scene = this->scene;
    this->server("go", [&] { return scene->getPlayerList().size() == 3; });
    auto* bob = scene->getUiPlayerBySFSId(kBob);
    auto* cat = scene->getUiPlayerBySFSId(kCat);
    ASSERT_TRUE(bob && cat);
    for (auto* seat : {bob, cat}) {  // placeholder images are large enough to cover the drag area
        seat->getKickButton()->setVisible(false);
        seat->getInfoButton()->setVisible(false);
    }
    const int bobPlace = bob->getSeatPosition(), catPlace = cat->getSeatPosition();
    const platform::Point2 from = bob->getDragArea()->getWorldCenter(), to = cat->getDragArea()->getWorldCenter();
    const platform::Point2 home = bob->getPosition();

    this->test.press(from);
    this->test.move({(from.x + to.x) / 2, (from.y + to.y) / 2});
    EXPECT_FALSE(scene->getStartButton()->isTouchEnabled()) << "no deal while a seat is held";
    this->test.cancel({(from.x + to.x) / 2, (from.y + to.y) / 2});
    EXPECT_EQ(bob->getPosition().x, home.x);
    EXPECT_EQ(bob->getPosition().y, home.y);
    EXPECT_TRUE(scene->getStartButton()->isTouchEnabled());

    this->test.drag(from, to);
    ASSERT_TRUE(this->waitSent("114"));
    EXPECT_EQ(this->sent("114"), 1u) << "the cancelled drag sent nothing";
    platform::PayloadBuffer swap(this->peer.requests("114")[0].data);
    EXPECT_EQ(swap.readInt(), kBob);
    EXPECT_EQ(swap.readInt(), kCat);
    EXPECT_EQ(bob->getPosition().x, home.x) << "the seat goes home; the server decides";
    ASSERT_TRUE(this->test.pumpUntil([&] { return scene->getPlayerList().at(1)->serverUserId == kCat; }));
    EXPECT_EQ(scene->getPlayerBySFSId(kCat)->seatIndex, 1);
    EXPECT_EQ(scene->getPlayerBySFSId(kBob)->seatIndex, 2);
    EXPECT_EQ(scene->getUiPlayerBySFSId(kBob)->getSeatPosition(), catPlace);
    EXPECT_EQ(scene->getUiPlayerBySFSId(kCat)->getSeatPosition(), bobPlace);
}

// The reconnect offer keeps its room past the frame it came in; OK asks to join that room.
TYPED_TEST(FlowTest, TheReconnectOfferJoinsItsRoomOnOk)
{
    this->open(on("go", {send("check_reconnect", join({txt("Bạn đang chơi dở ở bàn khác"), txt("ban42")}))}));
    this->server("go", [&] { return this->box() != nullptr; });
    EXPECT_EQ(this->box()->getKind(), 3);
    EXPECT_EQ(this->boxText(), "Bạn đang chơi dở ở bàn khác");
    for (int i = 0; i < 3; ++i)
        this->test.frame();  // the decoded record is long released
    ASSERT_TRUE(this->test.tap(this->box()->getOkButton()));
    ASSERT_TRUE(this->waitSent("client_joinroom"));
    platform::PayloadBuffer room(this->peer.requests("client_joinroom")[0].data);
    EXPECT_EQ(room.readText(), "ban42");
}

// The leave entry of the menu: refused before a hand with a reason, label unchanged; during a
// hand it flips to "Bỏ xin thôi", says so in the chat, and the table leaves at the reset.
TYPED_TEST(FlowTest, LeavingAfterTheHandFromTheMenu)
{
    using Table = TypeParam;
    this->open(join({
        on("go", {R"({"join":"ban7"})", waiting({entry("me", kMe, kOwnAccount, 1, 0), entry("bob", kBob, 1002, 1, 1)})}),
        on("deal", {deal<Table>(kMe, plainHand<Table>())}),
        on("end", {result<Table>({{"me", 10}, {"bob", -10}})}),
    }));
    auto* scene = this->scene;
    auto* bar = scene->getTopBar();
    this->server("go", [&] { return scene->getPlayerList().size() == 2; });

    ASSERT_TRUE(this->test.tap(bar->getSettingButton()));
    ASSERT_TRUE(bar->getMenu()->isVisible());
    ASSERT_TRUE(this->test.tap(bar->getMenuEntry(3)));
    EXPECT_FALSE(bar->getMenu()->isVisible()) << "an entry closes the menu";
    EXPECT_EQ(this->boxText(), "Ván chơi chưa bắt đầu!");
    EXPECT_EQ(bar->getXinThoiLabel()->getString(), "Hết ván xin thôi");
    EXPECT_FALSE(scene->isLeavingAfterHand());
    this->box()->onClose();

    this->server("deal", [&] { return scene->isPlaying(); });
    this->test.advance(Table::kDeal + 0.1);
    ASSERT_TRUE(this->test.tap(bar->getSettingButton()));
    ASSERT_TRUE(this->test.tap(bar->getMenuEntry(3)));
    EXPECT_EQ(bar->getXinThoiLabel()->getString(), "Bỏ xin thôi");
    EXPECT_TRUE(scene->isLeavingAfterHand());
    ASSERT_TRUE(this->test.pumpUntil([&] { return !scene->getChatHistory().empty(); })) << "the chat line comes back from the room";
    EXPECT_EQ(scene->getChatHistory().back(), "[me]:Hết ván xin thôi!");

    this->server("end", [&] { return scene->isShowingResult(); });
    this->test.advance(3.5);
    EXPECT_EQ(this->manager().m_iCurrentScene, Table::kScene);
    this->test.advance(1);
    EXPECT_EQ(this->manager().m_iCurrentScene, kSceneLobby);
    EXPECT_TRUE(GVariables::m_bBackRoom);
}

// The server closing the link: one box of kind 15, whose OK goes to the sign-in scene.
TYPED_TEST(FlowTest, ALostConnectionSendsThePlayerToSignIn)
{
    this->open(on("go", {R"({"close":true})"}));
    this->server("go", [&] { return this->box() != nullptr; });
    EXPECT_EQ(this->box()->getKind(), 15);
    EXPECT_EQ(this->boxText(), "Bạn bị mất kết nối!");
    EXPECT_EQ(this->box()->getCloseButton(), nullptr) << "no way around it";
    ASSERT_TRUE(this->test.tap(this->box()->getOkButton()));
    EXPECT_EQ(this->manager().m_iCurrentScene, kSceneLogin);
}

// "error_rs": a refused command is a toast and the table goes on; a refused join is a box of
// kind 12, after which the table hears nothing more, and OK takes it to the lobby.
TYPED_TEST(FlowTest, ServerErrorsToastOrCloseTheTable)
{
    this->open(join({
        on("go", {waiting({entry("me", kMe, kOwnAccount, 1, 0)})}),
        on("bad", {send("error_rs", join({flag(true), txt("121"), txt("Bài đánh không hợp lệ")}))}),
        on("refuse", {send("error_rs", join({flag(true), txt("108"), txt("Bàn đã đủ người")})),
                      send("109", entry("bob", kBob, 1002, 1, 1))}),
        on("ping", {send("116", "")}),
    }));
    auto* scene = this->scene;
    this->server("go", [&] { return scene->getPlayerList().size() == 1; });

    this->server("bad", [&] { return scene->getToastCount() == 1; });
    EXPECT_NE(this->test.findByText("Bài đánh không hợp lệ"), nullptr);
    EXPECT_EQ(this->box(), nullptr);

    // The server's ping is answered with an empty "116".
    this->server("ping", [&] { return this->sent("116") == 1; });
    EXPECT_FALSE(this->peer.requests("116")[0].hasData);

    this->server("refuse", [&] { return this->box() != nullptr; });
    EXPECT_EQ(this->box()->getKind(), 12);
    EXPECT_EQ(this->boxText(), "Bàn đã đủ người");
    for (int i = 0; i < 5; ++i)
        this->test.frame();
    EXPECT_EQ(scene->getPlayerList().size(), 1u) << "the arrival after the refusal is not heard";
    ASSERT_TRUE(this->test.tap(this->box()->getOkButton()));
    EXPECT_EQ(this->manager().m_iCurrentScene, kSceneLobby);
}

// The báo-sâm round: the deal opens it for the first player; "Bỏ báo" answers false, the next
// "129" passes the question on, and "122" ends the round with a normal turn.
using SamDeclaration = TableFixture<SamTable>;
TEST_F(SamDeclaration, TheRoundFromTheDealToTheFirstPlay)
{
    auto& t = *this;
    t.open(join({
        on("go", {waiting({entry("me", kMe, kOwnAccount, 1, 0), entry("bob", kBob, 1002, 1, 1)})}),
        on("deal", {deal<SamTable>(kMe, {1, 2, 5, 9, 10, 14, 18, 22, 26, 52}, true)}),
        on("129", {send("129", i32(kBob))}),
        on("next", {send("122", i32(kMe))}),
    }));
    auto* scene = t.scene;
    t.server("go", [&] { return scene->getPlayerList().size() == 2; });
    t.server("deal", [&] { return scene->isPlaying(); });
    EXPECT_EQ(scene->getActionStatus(), 2);
    EXPECT_EQ(scene->getStatusLabel()->getString(), "Đến lượt me báo sâm.");
    t.test.advance(SamTable::kDeal + 0.1);

    ASSERT_TRUE(t.tapText("Bỏ báo"));
    ASSERT_TRUE(t.waitSent("129"));
    EXPECT_EQ(bytesOf(t.peer.requests("129")[0]), platform::PayloadBuffer::Bytes{0x00});
    ASSERT_TRUE(t.test.pumpUntil([&] { return scene->getActionStatus() == 1; }));
    EXPECT_EQ(scene->getStatusLabel()->getString(), "Đến lượt bob báo sâm.");
    EXPECT_TRUE(scene->getUiPlayerBySFSId(kBob)->getRing()->isVisible());

    t.server("next", [&] { return scene->getActionStatus() == 3; });
    EXPECT_EQ(scene->getStatusLabel()->getString(), "");
    EXPECT_EQ(scene->getBoardType(), 0);
}
