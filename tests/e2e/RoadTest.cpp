#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "core/AppEnvironment.h"
#include "core/GVariables.h"
#include "core/SceneId.h"
#include "core/SceneManager.h"
#include "core/Loading.h"
#include "core/Settings.h"
#include "core/Singleton.h"
#include "games/sam_tlmn/TLMN_GameScene.h"
#include "hall/LobbyScene.h"
#include "hall/OVChooseZoneScene.h"
#include "hall/TableLobby.h"
#include "net/SFSConnection.h"
#include "net/SFSPingPong.h"
#include "platform/device/JavaBridge.h"
#include "platform/device/SocialLogin.h"
#include "platform/room/RoomServerClient.h"
#include "platform/store/CredentialStore.h"
#include "platform/store/PrefStore.h"
#include "platform/testing/TestHost.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"
#include "platform/view/TextInput.h"
#include "platform/view/TextLabel.h"
#include "platform/web/WebClient.h"
#include "tests/hall/HallTestArt.h"
#include "tools/peer/PeerServices.h"
#include "ui/AlertPopup.h"

namespace {

SceneManager& manager() { return *Singleton<SceneManager>::getInstance(); }

// The app as a player starts it, against both local peers on ports the system picked:
// the shipped settings with the web services moved to the web peer, a fresh data folder.
class RoadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        halltest::addHallArt();
        saved = Settings::instance();
        folder = ::testing::TempDir() + "road-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(folder);
        std::string error;
        ASSERT_TRUE(AppEnvironment::start("", folder, error)) << error;

        peer::PeerServices::Options options;
        options.webPort = 0;
        options.scenario = std::string(ORVANTA_SOURCE_DIR) + "/tools/peer/scenarios/road_tlmn.json";
        std::vector<std::string> lines;
        ASSERT_TRUE(peers.start(options, lines, error)) << error;
        const std::string base = peers.web()->baseUrl();
        Settings& s = Settings::instance();
        s.m_sIdentityBase = s.m_sConfigBase = s.m_sVersionBase = s.m_sNewsBase = s.m_sMissionBase = base;
        s.m_sSmsTopupBase = s.m_sItemListBase = base;
        s.m_sAvatarBase = base + "/avatar/";
        s.m_sProbeUrl = base + "/ping";

        // A first run: nothing fetched, nobody signed in.
        GVariables::m_bStartApp = true;
        GVariables::m_bCheckNetworked = false;
        GVariables::m_bGetConfig = false;
        GVariables::m_vGameServerData->clear();
        GVariables::m_sSid.clear();
        GVariables::m_iPellavoId = 0;
        GVariables::m_iSfsId = 0;
        GVariables::m_bSwitchZone = false;
        GVariables::m_bBackFromLobby = false;
        GVariables::m_bBackRoom = false;
        GVariables::tourStatus = -1;
        resetSelf();
    }

    void TearDown() override
    {
        platform::WebClient::instance().dropAll();
        if (SFSConnection::mClient)
            SFSConnection::mClient->disconnect();
        SFSConnection::mClient.reset();
        SFSPingPong::getInstance()->removePingPongListener();
        manager().m_iCurrentScene = 0;
        test.host().reset();
        peers.stop();
        platform::JavaBridge::instance().clear();
        platform::SocialLogin::instance().reset();
        platform::CredentialStore::install(nullptr);
        platform::PrefStore::instance().open(folder + "/unused.json");
        Settings::instance() = saved;
        GVariables::m_vGameServerData->clear();
        GVariables::m_sSid.clear();
        GVariables::m_iPellavoId = 0;
        GVariables::m_sUserName.clear();
        GVariables::m_idCurrentGame.clear();
        GVariables::m_sCurrentRoom.clear();
        GVariables::m_sCurrentTable.clear();
        GVariables::m_bStartApp = true;
        GVariables::m_bCheckNetworked = false;
        GVariables::m_bGetConfig = false;
        GVariables::m_bBackRoom = false;
        GVariables::tourStatus = -1;
        resetSelf();
        std::filesystem::remove_all(folder);
    }

    static void resetSelf()
    {
        SFSUserInfoData* self = GVariables::selfInfo;
        self->name.clear();
        self->money = 0;
        self->serverUserId = self->accountId = self->level = self->valueA = 0;
        GVariables::m_iSfsId = 0;
    }

    int scene() const { return manager().m_iCurrentScene; }
    bool pumpUntil(const std::function<bool()>& done) { return test.pumpUntil(done, 5.0); }
    bool reach(int id) { return pumpUntil([&] { return scene() == id; }); }

    bool tapName(const std::string& name) { return test.tap(test.findByName(name)); }
    bool tapText(const std::string& text) { return test.tap(test.findByText(text)); }
    void typeInto(const std::string& name, const std::string& text)
    {
        auto* field = dynamic_cast<platform::TextInput*>(test.findByName(name));
        ASSERT_NE(field, nullptr) << name;
        ASSERT_TRUE(test.attach(field)) << name;
        test.erase(static_cast<int>(field->getString().size()));
        test.type(text);
        test.detach();
    }

    // What the game server heard.
    size_t signIns(const std::string& zone)
    {
        size_t n = 0;
        for (const auto& r : peers.game().requests())
            n += r.kind == "signIn" && r.zone == zone;
        return n;
    }
    std::vector<peer::PeerRequest> sent(const std::string& cmd) { return peers.game().requests(cmd); }
    static platform::PayloadBuffer::Bytes texts(std::initializer_list<std::string> values)
    {
        platform::PayloadBuffer b;
        for (const std::string& v : values)
            b.writeText(v);
        return platform::PayloadBuffer::Bytes(b.data(), b.data() + b.length());
    }
    std::vector<AlertPopup*> openBoxes() const
    {
        std::vector<AlertPopup*> out;
        for (AlertPopup* box : test.findAllOfType<AlertPopup>())
            if (!box->isClosed())
                out.push_back(box);
        return out;
    }
    std::string boxTexts() const
    {
        std::string out;
        for (AlertPopup* box : openBoxes())
            out += "[" + box->getMessage() + "]";
        return out;
    }

    platform::testing::TestHost test;
    peer::PeerServices peers;
    Settings saved;
    std::string folder;
};

}  // namespace

// Start, sign in with the peer's demo account, Tiến lên, the first zone, the first free
// table, a whole hand to the result, and back to the lobby.
TEST_F(RoadTest, FromStartToATienLenHandAndBackToTheLobby)
{
    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    ASSERT_EQ(scene(), kSceneLogin);
    test.frame();

    // Sign-in by account.
    ASSERT_TRUE(pumpUntil([&] { return GVariables::m_bGetConfig; })) << "the remote configuration";
    typeInto("account", "lan");
    typeInto("password", "lan-pass");
    ASSERT_TRUE(tapName("signIn"));
    ASSERT_TRUE(reach(kSceneChooseGame)) << boxTexts();
    EXPECT_EQ(peers.web()->requestsTo("/users/login").size(), 1u);
    EXPECT_EQ(GVariables::m_iPellavoId, 1002);
    EXPECT_TRUE(openBoxes().empty()) << boxTexts();

    // The game chooser: Tiến lên.
    test.frame();
    ASSERT_TRUE(tapName("onBtnTLMN"));
    ASSERT_EQ(scene(), kSceneChooseZone);
    EXPECT_EQ(GVariables::m_idCurrentGame, "TLMN");

    // The zone chooser connects and signs in to the lobby zone with the web session.
    ASSERT_TRUE(pumpUntil([&] { return GVariables::m_iSfsId > 0 && GVariables::selfInfo->accountId == 1002; }))
        << boxTexts();
    EXPECT_EQ(signIns("TlmnLobby"), 1u);
    ASSERT_FALSE(peers.game().requests().empty());
    auto* chooser = test.findByType<OVChooseZoneScene>();
    ASSERT_NE(chooser, nullptr);
    ASSERT_TRUE(test.tap(chooser->zoneButtons[0]));
    ASSERT_EQ(scene(), kSceneLobby);

    // The forced reconnect to the chosen zone, then its rooms and tables.
    auto lobby = [&] { return test.findByType<LobbyScene>(); };
    ASSERT_NE(lobby(), nullptr);
    ASSERT_TRUE(pumpUntil([&] { return signIns("TlmnTapSu") == 1; })) << boxTexts();
    ASSERT_TRUE(pumpUntil([&] {
        return lobby()->tableData.size() == 5 && !lobby()->loading->isVisible() && lobby()->getRooms().size() == 2;
    })) << boxTexts();
    EXPECT_EQ(signIns("TlmnLobby"), 1u) << "one sign-in per zone";
    EXPECT_EQ(GVariables::m_sCurrentRoom, "cho1");
    EXPECT_TRUE(openBoxes().empty()) << "the planned loss shows nothing: " << boxTexts();
    TableLobby* first = lobby()->tiles[0];
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(first->lockMark->isVisible());
    EXPECT_TRUE(lobby()->tiles[1]->lockMark->isVisible());

    // The first free table and its join snapshot.
    ASSERT_TRUE(test.tap(first->touchButton));
    ASSERT_TRUE(pumpUntil([&] { return !sent("client_joinroom").empty(); }));
    EXPECT_EQ(sent("client_joinroom").back().data, texts({"ban1"}));
    ASSERT_TRUE(reach(kSceneTlmn)) << boxTexts();
    auto* table = test.findByType<TLMN_GameScene>();
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return table->getPlayerList().size() == 2; })) << boxTexts();
    EXPECT_EQ(GVariables::m_sCurrentTable, "ban1");
    EXPECT_EQ(table->getTopBar()->getSecondLine()->getString(), "Cược 1.000 Chip - Thời gian:15s");
    EXPECT_EQ(table->getTopBar()->getFirstLine()->getString(), "Tập sự - Phòng 1 - Bàn 1");
    ASSERT_TRUE(table->getStartButton()->isVisible()) << "the first seat owns the table";
    auto* bob = table->getUiPlayerBySFSId(11);
    ASSERT_NE(bob, nullptr);
    EXPECT_TRUE(openBoxes().empty()) << boxTexts();

    // The deal, then a leave asked for during the hand.
    ASSERT_TRUE(test.tap(table->getStartButton()));
    ASSERT_TRUE(pumpUntil([&] { return table->isPlaying(); })) << boxTexts();
    test.advance(1.2);  // the deal's flight
    auto ownCard = [&](int id) -> platform::ViewElement* {
        for (auto* card : table->getSeats()->getPlayer(1)->getCards())
            if (card->getId() == id)
                return card->getButton();
        return nullptr;
    };
    EXPECT_EQ(table->getSeats()->getPlayer(1)->getCards().size(), 13u);
    auto* bar = table->getTopBar();
    ASSERT_TRUE(test.tap(bar->getSettingButton()));
    ASSERT_TRUE(test.tap(bar->getMenuEntry(3)));
    EXPECT_TRUE(table->isLeavingAfterHand());

    // A single, a pass into bob's new round, a hinted pair that ends the hand.
    ASSERT_TRUE(test.tap(ownCard(1)));
    ASSERT_TRUE(tapText("Đánh bài"));
    ASSERT_TRUE(pumpUntil([&] { return bob->getCards().size() == 12u; })) << boxTexts();
    ASSERT_TRUE(tapText("Bỏ lượt"));
    ASSERT_TRUE(pumpUntil([&] { return bob->getCards().size() == 10u; })) << boxTexts();
    ASSERT_TRUE(test.tap(ownCard(9)));
    EXPECT_EQ(table->getSelection(), (std::vector<int32_t>{9, 10})) << "the hint picks the pair";
    ASSERT_TRUE(tapText("Đánh bài"));
    ASSERT_TRUE(pumpUntil([&] { return table->isShowingResult(); })) << boxTexts();
    EXPECT_EQ(table->getSeats()->getPlayer(1)->getCards().size(), 10u) << "the hand left, face up";
    ASSERT_EQ(sent("121").size(), 2u);
    EXPECT_EQ(sent("121")[0].data, (platform::PayloadBuffer::Bytes{0, 1}));
    EXPECT_EQ(sent("123").size(), 1u);

    // The result's end takes the leaving player back to the lobby's room.
    const size_t joins = sent("client_joinroom").size();
    test.advance(4.5);
    ASSERT_EQ(scene(), kSceneLobby) << boxTexts();
    ASSERT_TRUE(pumpUntil([&] { return sent("client_joinroom").size() == joins + 1; }));
    EXPECT_EQ(sent("client_joinroom").back().data, texts({"cho1"}));
    ASSERT_TRUE(pumpUntil([] { return GVariables::selfInfo->money == 163000; })) << "the own record, asked for again";
    EXPECT_TRUE(openBoxes().empty()) << boxTexts();
}
