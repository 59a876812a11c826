#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "core/AppEnvironment.h"
#include "core/GVariables.h"
#include "core/Loading.h"
#include "core/SceneId.h"
#include "core/SceneManager.h"
#include "core/Settings.h"
#include "core/Singleton.h"
#include "hall/LobbyScene.h"
#include "hall/OVChooseZoneScene.h"
#include "hall/TableLobby.h"
#include "net/SFSConnection.h"
#include "net/SFSPingPong.h"
#include "platform/device/JavaBridge.h"
#include "platform/device/SocialLogin.h"
#include "platform/media/ScreenCapture.h"
#include "platform/notice/NoticeBoard.h"
#include "platform/render/RenderServices.h"
#include "platform/render/TreeRenderer.h"
#include "platform/room/RoomServerClient.h"
#include "platform/store/CredentialStore.h"
#include "platform/store/PrefStore.h"
#include "platform/testing/ScreenShot.h"
#include "platform/testing/TestHost.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"
#include "platform/view/TextInput.h"
#include "platform/view/TextLabel.h"
#include "platform/web/WebClient.h"
#include "tests/support/Dialogs.h"
#include "tests/support/WireBytes.h"
#include "tools/peer/PeerServices.h"
#include "tools/peer/WebPeer.h"
#include "ui/AlertPopup.h"

namespace roadtest {

inline SceneManager& manager() { return *Singleton<SceneManager>::getInstance(); }

// The app as a player starts it, against both local peers on ports the system picked:
// the shipped settings with the web services moved to the web peer, a fresh data folder,
// and the game server serving every game's road.
class RoadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = Settings::instance();
        folder = ::testing::TempDir() + "road-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(folder);
        std::string error;
        ASSERT_TRUE(AppEnvironment::start("", folder, error)) << error;

        peer::PeerServices::Options options;
        options.webPort = 0;
        if (scenarioFile().empty())
            options.scenarios = peer::PeerServices::roadScenarios();
        else
            options.scenarios = {std::string(ORVANTA_SOURCE_DIR) + "/tools/peer/scenarios/" + scenarioFile()};
        options.webData = webData();
        std::vector<std::string> lines;
        ASSERT_NO_FATAL_FAILURE(beforePeersStart());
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
        if (shooting) {
            platform::ScreenCapture::instance().reset();
            platform::RenderServices::uninstall();
            renderer.reset();
            shooting = false;
        }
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

    // Empty: every game's road, each served by its zones, as the window's run serves them.
    virtual std::string scenarioFile() const { return ""; }
    virtual std::string webData() { return WebPeer::Data::defaultFolder(); }
    virtual void beforePeersStart() {}  // the peers are made, not listening yet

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
        return testsupport::texts(values);
    }
    std::vector<AlertPopup*> openBoxes() const { return testsupport::openBoxes(test); }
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
        shotIfShooting("sign-in");
        typeInto("account", "lan");
        typeInto("password", "lan-pass");
        ASSERT_TRUE(tapName("signIn"));
        ASSERT_TRUE(reach(kSceneChooseGame)) << boxTexts();
        EXPECT_EQ(peers.web()->requestsTo("/users/login").size(), 1u);
        EXPECT_EQ(GVariables::m_iPellavoId, 1002);
        EXPECT_TRUE(openBoxes().empty()) << boxTexts();
        shotIfShooting("game-chooser");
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
        shotIfShooting("zone-chooser");
        const int32_t lobbyZoneId = GVariables::m_iSfsId;
        ASSERT_TRUE(test.tap(chooser->zoneButtons[0]));
        ASSERT_EQ(scene(), kSceneLobby);

        ASSERT_NE(lobby(), nullptr);
        ASSERT_TRUE(pumpUntil([&] { return signIns(firstZone) == 1; })) << boxTexts();
        // The server numbers every sign-in anew, so a new id tells that the zone's sign-in reached
        // the client and not only the server; the lobby zone's tables may come in before it.
        ASSERT_TRUE(pumpUntil([&] { return GVariables::m_iSfsId != lobbyZoneId; })) << boxTexts();
        ASSERT_TRUE(pumpUntil([&] {
            return lobby()->tableData.size() == 5 && !lobby()->loading->isVisible() && lobby()->getRooms().size() == 2;
        })) << boxTexts();
        EXPECT_EQ(signIns(lobbyZone), 1u) << "one sign-in per zone";
        EXPECT_EQ(GVariables::m_sCurrentRoom, "cho1");
        EXPECT_TRUE(openBoxes().empty()) << "the planned loss shows nothing: " << boxTexts();
        shotIfShooting("lobby");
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
        ASSERT_TRUE(pumpUntil([&] { return lobby()->tableData.size() == 5 && !lobby()->loading->isVisible(); }))
            << "the room's tables again, and the lobby open to taps";
        EXPECT_TRUE(openBoxes().empty()) << boxTexts();
    }

    LobbyScene* lobby() { return test.findByType<LobbyScene>(); }

    // The last message box still open, and a tap on its OK.
    AlertPopup* lastBox() const
    {
        const std::vector<AlertPopup*> boxes = openBoxes();
        return boxes.empty() ? nullptr : boxes.back();
    }
    bool tapOk(AlertPopup* box) { return box && test.tap(box->getOkButton()); }

    // Makes the game server push what the scenario's rule on `cmd` sends, as a server does on its own.
    void serverPushes(const std::string& cmd)
    {
        const size_t before = sent(cmd).size();
        Singleton<SFSConnection>::getInstance()->sendRequest(cmd);
        ASSERT_TRUE(pumpUntil([&] { return sent(cmd).size() == before + 1; })) << cmd;
    }

    // A request the road's scenarios answer ("timetour"), and its answer handled: whatever the
    // server sent before has been handled too, as the link keeps the order.
    void roundTrip()
    {
        bool answered = false;
        const int key = 0;
        platform::NoticeBoard::instance().addObserver(&key, "timetour_rs", [&](platform::CountedObject*) { answered = true; });
        Singleton<SFSConnection>::getInstance()->sendRequest("timetour");
        const bool done = pumpUntil([&] { return answered; });
        platform::NoticeBoard::instance().removeAllObservers(&key);
        ASSERT_TRUE(done) << "no answer to \"timetour\"";
    }

    // Pings the game server heard.
    size_t pings()
    {
        size_t n = 0;
        for (const auto& r : peers.game().requests())
            n += r.kind == "ping";
        return n;
    }

    // --- pictures of the road's screens, for a person to look at: under the build folder, or
    // in $ORVANTA_SHOT_DIR when set. startShots comes before the app starts, so that every label
    // measures with the faces the pictures are drawn with; the helpers above then take theirs.
    void startShots(const std::string& road)
    {
        platform::RenderServices::install();
        shooting = true;
        shotRoad = road;
    }
    static std::filesystem::path shotDir()
    {
        if (platform::testing::keepShots())
            return platform::testing::shotFolder("road");
        const std::filesystem::path dir = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "e2e-shots";
        std::filesystem::create_directories(dir);
        return dir;
    }
    // One picture of the running screen, `<road>-<name>.png`; it must be a real picture, not a
    // blank frame. The renderer draws for the picture only: frames in between stay cheap.
    void shot(const std::string& name)
    {
        ASSERT_TRUE(shooting) << "startShots first";
        if (!renderer)
            renderer = platform::TreeRenderer::offscreen(*test.host().view());
        ASSERT_TRUE(renderer);
        const std::string file = (shotDir() / (shotRoad + "-" + name + ".png")).string();
        test.host().setRenderer(renderer);
        const size_t colours = platform::testing::captureScreen(test, file);
        test.host().setRenderer(nullptr);
        EXPECT_GT(colours, 8u) << file << ": a real picture, not a blank frame";
        shots.push_back(file);
    }
    void shotIfShooting(const std::string& name)
    {
        if (shooting)
            shot(name);
    }

    platform::testing::TestHost test;
    peer::PeerServices peers;
    Settings saved;
    std::string folder;
    bool shooting = false;
    std::string shotRoad;
    std::shared_ptr<platform::TreeRenderer> renderer;
    std::vector<std::string> shots;  // the pictures taken, in order
};

}  // namespace roadtest
