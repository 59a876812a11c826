/*
 * Drives the lobby by posting the notices the network would post and checks what comes of them:
 * the scene, the message box, the loading overlay and the requests sent. The fixture's tap records
 * request commands by name, so a test that counts them clears the list first. Much of the state is
 * global (the current game, the own record, the store, the Java bridge), so tests set it before
 * the post that reads it.
 */
#include "hall/LobbyScene.h"

#include "core/Loading.h"
#include "core/NativeEntry.h"
#include "hall/TableLobby.h"
#include "net/InviteData.h"
#include "net/SFSUserInfoData.h"
#include "platform/device/JavaBridge.h"
#include "platform/host/ScreenHost.h"
#include "store/StoreService.h"
#include "tests/hall/LobbyRoadFixture.h"

#include <thread>

using platform::NoticeBoard;

namespace {

// The lobby alone, its requests seen through the session's tap.
class LobbySceneTest : public LobbyRoadFixture {
protected:
    void SetUp() override
    {
        LobbyRoadFixture::SetUp();
        // Tapped before the lobby is entered, so requests sent while the scene is being built are
        // recorded too.
        SFSConnection::setRequestTap([this](const std::string& command, const platform::ParamObject::Ptr&) {
            requests.push_back(command);
        });
        enter(kSceneLobby);
    }
    LobbyScene* lobby() const { return test.findByType<LobbyScene>(); }
    std::vector<std::string> requests;
};

}  // namespace

TEST_F(LobbySceneTest, TableRoomJoinOpensTheGamesTableAndAnUnknownGameStays)
{
    const struct {
        const char* game;
        int scene;
    } cases[] = {{"TALA", 11}, {"SAM", 12}, {"BINH", 13}, {"TLMN", 14}, {"XITO", 15}, {"COTUONG", 21}, {"COUP", 22}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.game);
        EXPECT_EQ(LobbyScene::tableScene(c.game), c.scene);
    }
    GVariables::m_idCurrentGame = "BINH";
    // The notice carries no game, so the lobby reads it from m_idCurrentGame, which must be set
    // before the post.
    NoticeBoard::instance().post("EVENT_NETWORK_ROOM_JOINING");
    EXPECT_EQ(scene(), kSceneBinh);

    enter(kSceneLobby);
    GVariables::m_idCurrentGame = "XYZ";
    requests.clear();
    NoticeBoard::instance().post("EVENT_NETWORK_ROOM_JOINING");
    EXPECT_EQ(scene(), kSceneLobby);
    ASSERT_NE(lastBox(), nullptr);
    EXPECT_EQ(lastBox()->getMessage(), "Có lỗi xảy ra, bạn vui lòng thử lại!");
    EXPECT_TRUE(requests.empty());
}

TEST_F(LobbySceneTest, PurchaseKeepsTheGiveUpSilentOnceAndItsResultAsksForTheOwnRecord)
{
    // Hidden first, so that the visible overlay below can only come from the purchase notice.
    lobby()->loading->hideLoading();
    NoticeBoard::instance().post("IAP_STARTPURCHASE");
    EXPECT_TRUE(lobby()->purchasing);
    EXPECT_TRUE(lobby()->loading->isVisible());
    test.advance(10.1);
    EXPECT_TRUE(boxes().empty()) << "no box while a purchase is under way";
    EXPECT_FALSE(lobby()->purchasing) << "a result that never came does not silence later give-ups";
    lobby()->onRankPress();
    test.advance(10.1);
    ASSERT_EQ(boxes().size(), 1u);

    platform::JavaBridge::instance().registerStaticMethod(GVariables::m_sAppPackage + ".AppActivity", "paymentIAP",
                                                          "(Ljava/lang/String;)V", [](const std::vector<std::string>&) {});
    ASSERT_EQ(StoreService::instance().startPurchase("chip"), StoreService::Purchase::Started);  // posts the start
    // The join means the callback has returned before the next check. The flag is still set then,
    // and only the frame that follows clears it.
    std::thread java([] { NativeEntry::IAPCallback("receipt", 1); });
    java.join();
    EXPECT_TRUE(lobby()->purchasing) << "the result is handled on the main thread";
    requests.clear();
    test.frame();
    EXPECT_FALSE(lobby()->purchasing);
    EXPECT_FALSE(lobby()->loading->isVisible());
    EXPECT_EQ(requests, std::vector<std::string>{"info_player"});

    ASSERT_EQ(StoreService::instance().startPurchase("chip"), StoreService::Purchase::Started);
    // An empty receipt with result 0 must end the purchase as well, or the flag would stay set.
    LobbyScene::IAPCallback("", 0);
    test.frame();
    EXPECT_FALSE(lobby()->purchasing);
    StoreService::instance().reset();
    platform::JavaBridge::instance().clear();
}

TEST_F(LobbySceneTest, OwnRecordCopiedOnlyWhenItIsOurs)
{
    GVariables::selfInfo->serverUserId = 4;
    GVariables::selfInfo->accountId = 1001;
    GVariables::selfInfo->money = 10;
    const struct {
        const char* why;
        int32_t serverUserId;
        int32_t accountId;
        bool copied;
    } cases[] = {{"empty record", 4, 0, false}, {"another player", 9, 2002, false}, {"ours", 4, 1001, true}};
    // The row that is copied must stay last. It turns the balance from 10 into 777, and the other
    // rows expect to find 10. The empty record has the right server id, 4, yet account id 0 keeps
    // it out.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        SFSUserInfoData* info = SFSUserInfoData::create();
        info->serverUserId = c.serverUserId;
        info->accountId = c.accountId;
        info->money = 777;
        NoticeBoard::instance().post("info_player_rs", info);
        EXPECT_EQ(GVariables::selfInfo->money, c.copied ? 777 : 10);
    }
}

TEST_F(LobbySceneTest, InvitationToAShortTableNameShowsAnEmptyNumber)
{
    InviteData* invite = InviteData::create();
    invite->inviter->name = "ab";
    invite->table->name = "ab";
    NoticeBoard::instance().post("client_inviteRS", invite);
    ASSERT_NE(lastBox(), nullptr);
    // Searching backwards from position 0 can only match at the start, so this checks the
    // beginning of the message and leaves the rest open.
    EXPECT_EQ(lastBox()->getMessage().rfind("ab muốn mời bạn vào Bàn \n", 0), 0u);
}
