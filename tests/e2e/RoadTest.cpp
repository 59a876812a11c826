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
#include "games/xito/XITO_ButtonUI.h"
#include "games/xito/XITO_GameScene.h"
#include "games/xito/XITO_McUser.h"
#include "games/xito/XITO_Muavao.h"
#include "games/xito/XITO_Setting.h"
#include "games/xito/XITO_TongKet.h"
#include "tools/peer/WebPeer.h"
#include <fstream>
#include <sstream>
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
        options.scenario = std::string(ORVANTA_SOURCE_DIR) + "/tools/peer/scenarios/" + scenarioFile();
        options.webData = webData();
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

    virtual std::string scenarioFile() const { return "road_tlmn.json"; }
    virtual std::string webData() { return WebPeer::Data::defaultFolder(); }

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

    // The road up to the game chooser: launch, then the demo account's sign-in.
    void launchAndSignIn(AppDelegate& app)
    {
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        ASSERT_EQ(scene(), kSceneLogin);
        test.frame();
        ASSERT_TRUE(pumpUntil([&] { return GVariables::m_bGetConfig; })) << "the remote configuration";
        typeInto("account", "lan");
        typeInto("password", "lan-pass");
        ASSERT_TRUE(tapName("signIn"));
        ASSERT_TRUE(reach(kSceneChooseGame)) << boxTexts();
        EXPECT_EQ(peers.web()->requestsTo("/users/login").size(), 1u);
        EXPECT_EQ(GVariables::m_iPellavoId, 1002);
        EXPECT_TRUE(openBoxes().empty()) << boxTexts();
    }

    // The game chooser's button, the zone chooser's sign-in to the game's lobby zone, its first
    // zone, and the lobby once the forced reconnect has brought the rooms and the five tables.
    void chooseGameAndFirstZone(const std::string& button, const std::string& game, const std::string& lobbyZone,
                                const std::string& firstZone)
    {
        test.frame();
        ASSERT_TRUE(tapName(button));
        ASSERT_EQ(scene(), kSceneChooseZone);
        EXPECT_EQ(GVariables::m_idCurrentGame, game);

        ASSERT_TRUE(pumpUntil([&] { return GVariables::m_iSfsId > 0 && GVariables::selfInfo->accountId == 1002; }))
            << boxTexts();
        EXPECT_EQ(signIns(lobbyZone), 1u);
        auto* chooser = test.findByType<OVChooseZoneScene>();
        ASSERT_NE(chooser, nullptr);
        ASSERT_FALSE(chooser->zoneButtons.empty());
        ASSERT_TRUE(test.tap(chooser->zoneButtons[0]));
        ASSERT_EQ(scene(), kSceneLobby);

        ASSERT_NE(lobby(), nullptr);
        ASSERT_TRUE(pumpUntil([&] { return signIns(firstZone) == 1; })) << boxTexts();
        ASSERT_TRUE(pumpUntil([&] {
            return lobby()->tableData.size() == 5 && !lobby()->loading->isVisible() && lobby()->getRooms().size() == 2;
        })) << boxTexts();
        EXPECT_EQ(signIns(lobbyZone), 1u) << "one sign-in per zone";
        EXPECT_EQ(GVariables::m_sCurrentRoom, "cho1");
        EXPECT_TRUE(openBoxes().empty()) << "the planned loss shows nothing: " << boxTexts();
    }

    // The first tile is free, the second locked; tapping the free one asks for its table.
    void joinFirstFreeTable(int tableScene)
    {
        TableLobby* first = lobby()->tiles[0];
        EXPECT_TRUE(first->isVisible());
        EXPECT_FALSE(first->lockMark->isVisible());
        EXPECT_TRUE(lobby()->tiles[1]->lockMark->isVisible());
        ASSERT_TRUE(test.tap(first->touchButton));
        ASSERT_TRUE(pumpUntil([&] { return !sent("client_joinroom").empty(); }));
        EXPECT_EQ(sent("client_joinroom").back().data, texts({"ban1"}));
        ASSERT_TRUE(reach(tableScene)) << boxTexts();
    }

    // Back in the lobby: its room joined again and the own record asked for again.
    void backInTheLobbyRoom(size_t joinsBefore)
    {
        ASSERT_EQ(scene(), kSceneLobby) << boxTexts();
        ASSERT_TRUE(pumpUntil([&] { return sent("client_joinroom").size() == joinsBefore + 1; }));
        EXPECT_EQ(sent("client_joinroom").back().data, texts({"cho1"}));
        ASSERT_TRUE(pumpUntil([] { return GVariables::selfInfo->money == 163000; })) << "the own record, asked for again";
        EXPECT_TRUE(openBoxes().empty()) << boxTexts();
    }

    LobbyScene* lobby() { return test.findByType<LobbyScene>(); }

    platform::testing::TestHost test;
    peer::PeerServices peers;
    Settings saved;
    std::string folder;
};

// The web peer's data with Xì tố in the remote configuration, which ships Sâm and Tiến lên only.
class XitoRoadTest : public RoadTest {
protected:
    std::string scenarioFile() const override { return "road_xito.json"; }
    std::string webData() override
    {
        const std::string web = folder + "-web";
        std::filesystem::remove_all(web);
        std::filesystem::copy(WebPeer::Data::defaultFolder(), web, std::filesystem::copy_options::recursive);
        const std::string path = web + "/orvanta_config.txt";
        std::stringstream text;
        text << std::ifstream(path).rdbuf();
        std::string config = text.str();
        const size_t end = config.rfind(']');
        config.insert(end, R"(,
 {"id":"XITO","name":"Xì tố","lobbyzone":"XitoLobby","showMoneyADD":"1","showMoneyIOS":"0",
  "money":[{"value":100},{"value":1000},{"value":10000},{"value":50000}],
  "zone":[{"value":"XitoTapSu"},{"value":"XitoDaiGia"},{"value":"XitoVIP"},{"value":"XitoGiaiDau"}],
  "host":[{"value":"${GAME_HOST}"},{"value":"${GAME_HOST}"},{"value":"${GAME_HOST}"},{"value":"${GAME_HOST}"}],
  "port":[{"value":"${GAME_PORT}"},{"value":"${GAME_PORT}"},{"value":"${GAME_PORT}"},{"value":"${GAME_PORT}"}]}
)");
        std::ofstream(path, std::ios::trunc) << config;
        return web;
    }
    void TearDown() override
    {
        RoadTest::TearDown();
        std::filesystem::remove_all(folder + "-web");
        XITO_GameScene::isSpec = true;
        XITO_GameScene::playing = false;
    }
};

}  // namespace

// Start, sign in with the peer's demo account, Tiến lên, the first zone, the first free
// table, a whole hand to the result, and back to the lobby.
TEST_F(RoadTest, FromStartToATienLenHandAndBackToTheLobby)
{
    AppDelegate app;
    ASSERT_NO_FATAL_FAILURE(launchAndSignIn(app));
    ASSERT_NO_FATAL_FAILURE(chooseGameAndFirstZone("onBtnTLMN", "TLMN", "TlmnLobby", "TlmnTapSu"));
    ASSERT_NO_FATAL_FAILURE(joinFirstFreeTable(kSceneTlmn));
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
    ASSERT_NO_FATAL_FAILURE(backInTheLobbyRoom(joins));
}

// The same road to Xì tố: the first free table's join snapshot, a buy-in, one hand to the
// result with a leave asked for during it, and back to the lobby when the server restarts.
TEST_F(XitoRoadTest, FromStartToAXiToHandAndBackToTheLobby)
{
    AppDelegate app;
    ASSERT_NO_FATAL_FAILURE(launchAndSignIn(app));
    ASSERT_NO_FATAL_FAILURE(chooseGameAndFirstZone("onBtnXiTo", "XITO", "XitoLobby", "XitoTapSu"));
    ASSERT_NO_FATAL_FAILURE(joinFirstFreeTable(kSceneXito));

    // The join snapshot: bob seated, the own player watching.
    auto* table = test.findByType<XITO_GameScene>();
    ASSERT_NE(table, nullptr);
    XITO_ButtonUI* ui = table->m_pButtonUI;
    auto seat = [&](int position) { return table->m_aSeats[position]; };
    ASSERT_TRUE(pumpUntil([&] { return seat(0)->isVisible() && table->m_pSetting->m_iMax == 50000; })) << boxTexts();
    EXPECT_EQ(GVariables::m_sCurrentTable, "ban1");
    EXPECT_TRUE(XITO_GameScene::isSpec);
    EXPECT_EQ(seat(0)->userId(), 11) << "a spectator sees the server's seats";
    EXPECT_EQ(ui->m_pLabelRoom->getString(), "Tập Sự - Phòng 1 - Bàn 1");
    EXPECT_EQ(ui->m_pLabelBet->getString(), "Tiền cược: 1,000 - Thời gian: 15s");
    EXPECT_FALSE(table->m_aSitButtons[0]->isVisible());
    EXPECT_TRUE(table->m_aSitButtons[2]->isVisible());
    EXPECT_TRUE(openBoxes().empty()) << boxTexts();

    // The buy-in for wire seat 3, with all the own chips.
    ASSERT_TRUE(test.tap(table->m_aSitButtons[2]));
    ASSERT_TRUE(table->m_pMuavao->isVisible());
    EXPECT_EQ(table->m_pMuavao->m_pLabelMax->getString(), "150,000");
    ASSERT_TRUE(test.tap(table->m_pMuavao->m_pBtnOk));
    ASSERT_TRUE(pumpUntil([&] { return !XITO_GameScene::isSpec; })) << boxTexts();
    ASSERT_EQ(sent("120").size(), 1u);
    platform::PayloadBuffer sit(sent("120")[0].data);
    EXPECT_EQ(sit.readInt(), 3);
    EXPECT_EQ(sit.readDouble(), 150000);
    EXPECT_EQ(seat(0)->userId(), GVariables::m_iSfsId) << "seated: the own player at the bottom";
    EXPECT_EQ(seat(3)->userId(), 11);
    ASSERT_TRUE(ui->m_pBtnStart->isVisible()) << "the own player owns the table";

    // The deal, then a leave asked for during the hand.
    ASSERT_TRUE(test.tap(ui->m_pBtnStart));
    ASSERT_TRUE(pumpUntil([&] { return XITO_GameScene::playing; })) << boxTexts();
    EXPECT_FALSE(sent("102")[0].hasData);
    test.advance(1.1);  // the deal's flight
    ASSERT_EQ(seat(0)->m_vCards, (std::vector<int32_t>{24, 13, -1, -1}));
    ASSERT_TRUE(test.tap(ui->m_pBtnSetting));
    ASSERT_TRUE(test.tap(ui->m_pItemLeave));
    EXPECT_TRUE(table->m_bLeaveAfterHand);

    // The face-up choice, the ante, the third card and the own turn: a check.
    ASSERT_NE(seat(0)->m_pChoice1, nullptr);
    ASSERT_TRUE(test.tap(seat(0)->m_pChoice1));
    ASSERT_TRUE(pumpUntil([&] { return ui->isBetShown(); })) << boxTexts();
    EXPECT_EQ(sent("114")[0].data, (platform::PayloadBuffer::Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x18}));
    EXPECT_EQ(seat(0)->m_vCardSprites.size(), 3u);
    EXPECT_EQ(ui->m_pLabelPot->getString(), "Tổng: 2,000");
    EXPECT_EQ(ui->m_pBtnCall->getTitleText(), "Xem");
    ASSERT_TRUE(test.tap(ui->m_pBtnCall));

    // bob folds; the own player wins the pot.
    ASSERT_TRUE(pumpUntil([&] { return !XITO_GameScene::playing; })) << boxTexts();
    ASSERT_EQ(sent("110").size(), 1u);
    EXPECT_FALSE(sent("110")[0].hasData);
    EXPECT_TRUE(seat(3)->m_pFoldMark->isVisible());
    EXPECT_TRUE(seat(0)->m_pWin->isVisible());
    EXPECT_EQ(seat(0)->m_pLabelCombo->getString(), "Dách");
    EXPECT_EQ(seat(3)->m_pLabelCombo->getString(), "Mậu Thầu");
    EXPECT_EQ(GVariables::selfInfo->money, 151000);
    EXPECT_EQ(scene(), kSceneXito) << "the table stays until the restart";

    // The server's restart takes the leaving player back to the lobby's room; nothing is sent for it.
    const size_t joins = sent("client_joinroom").size();
    Singleton<SFSConnection>::getInstance()->sendRequest("s103");  // the server's clock
    ASSERT_TRUE(reach(kSceneLobby)) << boxTexts();
    ASSERT_NO_FATAL_FAILURE(backInTheLobbyRoom(joins));
}
