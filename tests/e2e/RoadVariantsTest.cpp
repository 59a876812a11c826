// The road's turns away from the plain hand: each starts the app against the peers, goes the
// player's way to the Tiến lên lobby and checks what the player sees and what the server heard.
#include <gtest/gtest.h>

#include "games/sam_tlmn/TLMN_GameScene.h"
#include "hall/ButtonBarTop.h"
#include "platform/host/ScreenHost.h"
#include "tests/e2e/RoadFixture.h"
#include "tests/support/Dialogs.h"
#include "ui/PassLockLayer.h"

namespace {

class VariantsRoadTest : public roadtest::RoadTest {
protected:
    std::string scenarioFile() const override { return "road_variants.json"; }

    void toTheLobby(AppDelegate& app)
    {
        ASSERT_NO_FATAL_FAILURE(launchAndSignIn(app));
        ASSERT_NO_FATAL_FAILURE(chooseGameAndFirstZone("onBtnTLMN", "TLMN", "TlmnLobby", "TlmnTapSu"));
    }

    PassLockLayer* openPrompt() const { return testsupport::openPrompt(test); }
    void enterPassword(const std::string& password) { testsupport::enterPassword(test, password); }

    // At the Tiến lên table `name`, its snapshot shown.
    void atTable(const std::string& name, const std::string& firstLine, const std::string& secondLine, size_t players)
    {
        ASSERT_TRUE(reach(kSceneTlmn)) << boxTexts();
        auto* table = test.findByType<TLMN_GameScene>();
        ASSERT_NE(table, nullptr);
        ASSERT_TRUE(pumpUntil([&] { return table->getPlayerList().size() == players; })) << boxTexts();
        EXPECT_EQ(GVariables::m_sCurrentTable, name);
        EXPECT_EQ(table->getTopBar()->getFirstLine()->getString(), firstLine);
        EXPECT_EQ(table->getTopBar()->getSecondLine()->getString(), secondLine);
        EXPECT_TRUE(openBoxes().empty()) << boxTexts();
    }

    // Drives the lag monitor and the lobby's once-a-second check with virtual time, a second a
    // step, waiting at each ping for the server to hear it and, when it answers, for the pong.
    void keepTime(int seconds, bool answered)
    {
        for (int t = 1; t <= seconds; ++t) {
            test.advance(1.0);
            ++elapsed;
            if (answered) {
                ASSERT_TRUE(openBoxes().empty()) << "at " << elapsed << " s: " << boxTexts();
            }
            if (elapsed % 3 != 0)
                continue;
            const size_t due = pingsBefore + static_cast<size_t>(elapsed / 3);
            ASSERT_TRUE(pumpUntil([&] { return pings() >= due; })) << "ping " << elapsed / 3;
            if (answered) {
                ASSERT_TRUE(pumpUntil([&] { return pongs >= static_cast<size_t>(elapsed / 3); })) << "pong " << elapsed / 3;
            }
        }
    }
    // From here on the lag monitor pings every three seconds of virtual time. The zone's
    // sign-in messages are all handled first: its table list starts the lobby's lag check.
    void startVirtualLagClock()
    {
        ASSERT_NO_FATAL_FAILURE(roundTrip());
        ASSERT_TRUE(SFSConnection::mClient);
        pingsBefore = pings();
        SFSConnection::mClient->setClock([] { return platform::ScreenHost::instance().elapsedTime(); });
        platform::NoticeBoard::instance().addObserver(this, "EVENT_PING_PONG", [this](platform::CountedObject*) { ++pongs; });
    }
    void TearDown() override
    {
        platform::NoticeBoard::instance().removeAllObservers(this);
        RoadTest::TearDown();
    }

    size_t pingsBefore = 0;
    size_t pongs = 0;
    int elapsed = 0;
};

class SilentServerRoadTest : public VariantsRoadTest {
protected:
    std::string scenarioFile() const override { return "road_variant_silent.json"; }
};

}  // namespace

// The locked tile asks for the password before anything is sent; the server's "11" refusal
// shows its text over a prompt asked again, and the right password joins the table.
TEST_F(VariantsRoadTest, ALockedTableRefusesAWrongPasswordAndTakesTheRightOne)
{
    AppDelegate app;
    ASSERT_NO_FATAL_FAILURE(toTheLobby(app));
    ASSERT_TRUE(lobby()->tiles[1]->lockMark->isVisible());
    ASSERT_TRUE(test.tap(lobby()->tiles[1]->touchButton));
    PassLockLayer* prompt = openPrompt();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->getOkButton()->getTitleText(), "OK");
    EXPECT_EQ(prompt->getCloseButton()->getTitleText(), "Đóng");
    test.frame();
    EXPECT_TRUE(sent("client_joinroom").empty()) << "nothing before the password";

    ASSERT_NO_FATAL_FAILURE(enterPassword("1111"));
    ASSERT_TRUE(pumpUntil([&] { return lastBox() != nullptr; }));
    EXPECT_EQ(sent("client_joinroom").back().data, texts({"ban2", "1111"}));
    EXPECT_EQ(boxTexts(), "[Sai mật khẩu bàn]");
    size_t prompts = 0;
    for (PassLockLayer* p : test.findAllOfType<PassLockLayer>())
        prompts += !p->isClosed();
    EXPECT_EQ(prompts, 1u) << "asked again, in one prompt";
    EXPECT_EQ(scene(), kSceneLobby);

    ASSERT_TRUE(tapOk(lastBox()));
    ASSERT_NO_FATAL_FAILURE(enterPassword("2468"));
    ASSERT_NO_FATAL_FAILURE(atTable("ban2", "Tập sự - Phòng 1 - Bàn 2", "Cược 1.000 Chip - Thời gian:15s", 1));
    EXPECT_EQ(sent("client_joinroom").back().data, texts({"ban2", "2468"}));
    EXPECT_EQ(GVariables::m_sPassJoinRoom, "2468");
}

// Quick play: the top bar's button asks the server, which names the table to join.
TEST_F(VariantsRoadTest, QuickPlayJoinsTheTableTheServerPicks)
{
    AppDelegate app;
    ASSERT_NO_FATAL_FAILURE(toTheLobby(app));
    auto* bar = dynamic_cast<ButtonBarTop*>(lobby()->getTopBar());
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->getQuickPlayButton()->isVisible());
    ASSERT_TRUE(test.tap(bar->getQuickPlayButton()));
    EXPECT_TRUE(lobby()->loading->isVisible()) << "until the server's answer";
    ASSERT_TRUE(pumpUntil([&] { return !sent("client_choinhanh").empty(); }));
    EXPECT_FALSE(sent("client_choinhanh")[0].hasData);
    ASSERT_NO_FATAL_FAILURE(atTable("ban3", "Tập sự - Phòng 1 - Bàn 3", "Cược 1.000 Chip - Thời gian:15s", 1));
    EXPECT_EQ(sent("client_joinroom").back().data, texts({"ban3"}));
    EXPECT_EQ(sent("client_choinhanh").size(), 1u);
}

// An invitation pushed to the lobby: its box names the inviter, the table and its terms; OK joins.
TEST_F(VariantsRoadTest, AnAcceptedInvitationJoinsTheInvitersTable)
{
    AppDelegate app;
    ASSERT_NO_FATAL_FAILURE(toTheLobby(app));
    const size_t joins = sent("client_joinroom").size();
    ASSERT_NO_FATAL_FAILURE(serverPushes("test_invite"));
    ASSERT_TRUE(pumpUntil([&] { return lastBox() != nullptr; }));
    AlertPopup* box = lastBox();
    EXPECT_EQ(box->getMessage(), "bob muốn mời bạn vào Bàn 4\nSố tiền: 2.500.000 Chip\nCược: 5.000 Chip\nThời gian: 20 giây");
    ASSERT_NE(box->getCloseButton(), nullptr) << "an invitation may be turned down";
    EXPECT_TRUE(box->getCloseButton()->isVisible());
    EXPECT_EQ(sent("client_joinroom").size(), joins) << "nothing before the answer";

    ASSERT_TRUE(tapOk(box));
    ASSERT_NO_FATAL_FAILURE(atTable("ban4", "Tập sự - Phòng 1 - Bàn 4", "Cược 5.000 Chip - Thời gian:20s", 2));
    EXPECT_EQ(sent("client_joinroom").back().data, texts({"ban4"}));
    EXPECT_NE(test.findByType<TLMN_GameScene>()->getUiPlayerBySFSId(11), nullptr) << "the inviter seated";
}

// The server's reconnect offer: the box keeps its table past the frame; OK joins that table.
TEST_F(VariantsRoadTest, AReconnectOfferJoinsTheUnfinishedTableOnOk)
{
    AppDelegate app;
    ASSERT_NO_FATAL_FAILURE(toTheLobby(app));
    ASSERT_NO_FATAL_FAILURE(serverPushes("test_reconnect"));
    ASSERT_TRUE(pumpUntil([&] { return lastBox() != nullptr; }));
    AlertPopup* box = lastBox();
    EXPECT_EQ(box->getKind(), 3);
    EXPECT_EQ(box->getMessage(), "Bạn đang chơi dở ván, vào lại bàn?");
    ASSERT_NE(box->getCloseButton(), nullptr) << "the offer may be turned down";
    for (int i = 0; i < 3; ++i)
        test.frame();
    ASSERT_TRUE(tapOk(box));
    ASSERT_NO_FATAL_FAILURE(atTable("ban5", "Tập sự - Phòng 1 - Bàn 5", "Cược 1.000 Chip - Thời gian:15s", 1));
    EXPECT_EQ(sent("client_joinroom").back().data, texts({"ban5"}));
}

// A kick at the table: the player is back in the lobby, which shows why and rejoins its room.
TEST_F(VariantsRoadTest, AKickAtTheTableIsShownInTheLobby)
{
    AppDelegate app;
    ASSERT_NO_FATAL_FAILURE(toTheLobby(app));
    ASSERT_NO_FATAL_FAILURE(joinFirstFreeTable(kSceneTlmn));
    auto* table = test.findByType<TLMN_GameScene>();
    ASSERT_TRUE(pumpUntil([&] { return table->getPlayerList().size() == 2; })) << boxTexts();

    const size_t joins = sent("client_joinroom").size();
    ASSERT_NO_FATAL_FAILURE(serverPushes("test_kick"));
    ASSERT_TRUE(reach(kSceneLobby)) << boxTexts();
    ASSERT_TRUE(pumpUntil([&] { return lastBox() != nullptr; }));
    EXPECT_EQ(boxTexts(), "[Bạn bị chủ bàn mời ra]");
    ASSERT_TRUE(pumpUntil([&] { return sent("client_joinroom").size() == joins + 1; }));
    EXPECT_EQ(sent("client_joinroom").back().data, texts({"cho1"})) << "the lobby's room again";
    ASSERT_TRUE(pumpUntil([&] { return !lobby()->loading->isVisible(); })) << "the room's tables again";
    ASSERT_TRUE(tapOk(lastBox()));
    EXPECT_TRUE(openBoxes().empty()) << boxTexts();
    EXPECT_EQ(scene(), kSceneLobby);
}

// The server closing the link: one box with no way around it, whose OK goes to the sign-in.
TEST_F(VariantsRoadTest, TheServerClosingTheLinkLeadsBackToSignIn)
{
    AppDelegate app;
    ASSERT_NO_FATAL_FAILURE(toTheLobby(app));
    ASSERT_NO_FATAL_FAILURE(serverPushes("test_close"));
    ASSERT_TRUE(pumpUntil([&] { return lastBox() != nullptr; }));
    for (int i = 0; i < 10; ++i)
        test.frame();
    ASSERT_EQ(openBoxes().size(), 1u) << boxTexts();
    AlertPopup* box = lastBox();
    EXPECT_EQ(box->getKind(), 15);
    EXPECT_EQ(box->getMessage(), "Bạn bị mất kết nối!");
    EXPECT_EQ(box->getCloseButton(), nullptr);
    EXPECT_EQ(signIns("TlmnTapSu"), 1u) << "no silent reconnect";
    ASSERT_TRUE(tapOk(box));
    EXPECT_EQ(scene(), kSceneLogin);
    test.frame();
    EXPECT_NE(test.findByName("account"), nullptr);
    EXPECT_NE(test.findByName("signIn"), nullptr);
}

// A server that answers its pings keeps the lag message away however long the player waits.
TEST_F(VariantsRoadTest, AnAnsweringServerShowsNoLagMessage)
{
    AppDelegate app;
    ASSERT_NO_FATAL_FAILURE(toTheLobby(app));
    ASSERT_NO_FATAL_FAILURE(startVirtualLagClock());
    ASSERT_NO_FATAL_FAILURE(keepTime(30, true));
    EXPECT_GE(pongs, 10u);
    EXPECT_TRUE(openBoxes().empty()) << boxTexts();
}

// The server going silent: its pings unanswered for twenty seconds bring the lag message,
// whose OK goes to the sign-in.
TEST_F(SilentServerRoadTest, UnansweredPingsBringTheLagMessage)
{
    AppDelegate app;
    ASSERT_NO_FATAL_FAILURE(toTheLobby(app));
    ASSERT_NO_FATAL_FAILURE(startVirtualLagClock());
    ASSERT_NO_FATAL_FAILURE(keepTime(18, false));
    EXPECT_TRUE(openBoxes().empty()) << "not yet: " << boxTexts();
    ASSERT_NO_FATAL_FAILURE(keepTime(6, false));
    EXPECT_EQ(pongs, 0u);
    EXPECT_GE(pings(), pingsBefore + 8);
    ASSERT_EQ(openBoxes().size(), 1u) << boxTexts();
    AlertPopup* box = lastBox();
    EXPECT_EQ(box->getMessage(), "Bạn bị mất kết nối!!");
    EXPECT_EQ(box->getKind(), 15);
    EXPECT_EQ(box->getCloseButton(), nullptr) << "no way around it";
    EXPECT_EQ(box->getOkButton()->getTitleText(), "Đồng Ý");
    ASSERT_TRUE(tapOk(box));
    EXPECT_EQ(scene(), kSceneLogin);
}

// A wrong password: the web peer's refusal in a box, the sign-in screen kept, no game server reached.
TEST_F(VariantsRoadTest, AWrongPasswordIsRefusedWithTheServicesText)
{
    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    test.frame();
    ASSERT_TRUE(pumpUntil([&] { return GVariables::m_bGetConfig; })) << "the remote configuration";
    typeInto("account", "lan");
    typeInto("password", "not-lan-pass");
    ASSERT_TRUE(tapName("signIn"));
    ASSERT_TRUE(pumpUntil([&] { return lastBox() != nullptr; }));
    EXPECT_EQ(boxTexts(), "[Sai tên đăng nhập hoặc mật khẩu]");
    EXPECT_EQ(peers.web()->requestsTo("/users/login").size(), 1u);
    EXPECT_EQ(scene(), kSceneLogin);
    EXPECT_TRUE(GVariables::m_sSid.empty());
    EXPECT_TRUE(peers.game().requests().empty()) << "no game server before a sign-in";

    ASSERT_TRUE(tapOk(lastBox()));
    EXPECT_TRUE(openBoxes().empty());
    EXPECT_EQ(scene(), kSceneLogin);
    EXPECT_NE(test.findByName("signIn"), nullptr) << "the player may try again";
}
