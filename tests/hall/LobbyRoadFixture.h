/*
 * Starts a game peer and a web peer and sets the global game state to what the game chooser would
 * leave behind, so that a hall test begins with a client that exists but is not connected. The
 * peers start before the game is configured, because the zones need the peer's port and the
 * settings its address. Tests then drive screens through the host and read the peers' request logs
 * to see what the client really sent. Since nearly all the state is global, the teardown cuts the
 * connection first, then stops the peers and clears the globals.
 */
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "core/GVariables.h"
#include "core/SceneManager.h"
#include "core/Settings.h"
#include "net/SFSConnection.h"
#include "net/SFSPingPong.h"
#include "platform/notice/NoticeBoard.h"
#include "platform/room/RoomServerClient.h"
#include "platform/testing/TestHost.h"
#include "platform/web/WebClient.h"
#include "tests/support/Dialogs.h"
#include "tests/support/WireBytes.h"
#include "tools/peer/GamePeer.h"
#include "tools/peer/WebPeer.h"
#include "platform/view/PushButton.h"
#include "ui/AlertPopup.h"

// The hall against the local peers: a game server playing tools/peer/scenarios/lobby_road.json
// and a web peer for the mission list, one configured game "TLMN" with four zones.
class LobbyRoadFixture : public ::testing::Test {
protected:
    static constexpr const char* kSid = "sid-road-41c2";

    explicit LobbyRoadFixture(platform::Extent2 frame = {960, 640}) : test(frame) {}

    void SetUp() override
    {
        savedSettings = Settings::instance();
        std::string error;
        ASSERT_TRUE(peer.loadScenario(std::string(ORVANTA_SOURCE_DIR) + "/tools/peer/scenarios/lobby_road.json", error))
            << error;
        // Known to the peer before any client connects; the same id is put into the globals below,
        // so the sign-in finds its session.
        peer.addSession(kSid, "Lan");
        port = peer.start();
        ASSERT_NE(port, 0);

        WebPeer::Data data;
        ASSERT_TRUE(WebPeer::Data::load(WebPeer::Data::defaultFolder(), data, error)) << error;
        web = std::make_unique<WebPeer>(data);
        ASSERT_GT(web->start(0), 0);
        Settings::instance().m_sMissionBase = web->baseUrl();
        // Starts with an empty mission list, so the lobby has a valid reply to its request. A test
        // can replace it later.
        setMissions(R"({"data":[]})");

        GVariables::m_sSid = kSid;
        GVariables::m_idCurrentGame = "TLMN";
        GVariables::m_iCurrentGame = 0;
        GVariables::m_iCurrentZone = 0;
        GVariables::m_bBackFromLobby = false;
        GVariables::m_bBackRoom = false;
        GVariables::m_bSwitchZone = false;
        GVariables::tourStatus = -1;
        GVariables::timeTour = 0;
        // The own record is zeroed so that waiting for an account number cannot succeed on values
        // left by an earlier test.
        resetSelf();
        GVariables::m_vGameServerData->clear();
        // Zones and amounts go together by position: "tlmn_daigia" at index 1 gets 100000.
        configureGame("TLMN", {"tlmn_tapsu", "tlmn_daigia", "tlmn_vip", "tlmn_giaidau"}, {0, 100000, 1000000, 0});

        test.runScreen();
        session().initServer();  // what the game chooser leaves: a client, not connected
    }

    void TearDown() override
    {
        // Taps, open requests and the connection go before the screens and peers they refer to.
        // The client is disconnected while the peer still runs, and the pointer is checked because
        // a test may end without a client.
        SFSConnection::setRequestTap(nullptr);
        platform::WebClient::instance().dropAll();
        if (SFSConnection::mClient)
            SFSConnection::mClient->disconnect();
        SFSConnection::mClient.reset();
        SFSPingPong::getInstance()->removePingPongListener();
        manager().m_iCurrentScene = 0;
        test.host().reset();
        peer.stop();
        web.reset();
        GVariables::m_vGameServerData->clear();
        GVariables::m_sSid.clear();
        GVariables::m_sCurrentRoom.clear();
        GVariables::m_sCurrentTable.clear();
        GVariables::m_sTableName.clear();
        GVariables::m_sPassJoinRoom.clear();
        GVariables::m_idCurrentGame.clear();
        GVariables::m_bSwitchZone = false;
        GVariables::m_bBackFromLobby = false;
        GVariables::m_bBackRoom = false;
        GVariables::tourStatus = -1;
        resetSelf();
        // Restored last, since stopping the web side still belongs to a time when the settings
        // name the local peer.
        Settings::instance() = savedSettings;
    }

    static void resetSelf()
    {
        SFSUserInfoData* self = GVariables::selfInfo;
        self->name.clear();
        self->money = 0;
        self->serverUserId = self->accountId = self->level = self->valueA = 0;
        GVariables::m_iSfsId = 0;
    }
    // Needs at least as many amounts as zones, because both are read with the same index without a
    // check. The port must already be known, so it is called after the peer has started.
    void configureGame(const std::string& id, const std::vector<std::string>& zones, const std::vector<double>& money)
    {
        GameServerData* game = GameServerData::create();
        game->id = id;
        game->lobbyzone = "lobby_tlmn";
        for (size_t i = 0; i < zones.size(); ++i) {
            ZoneData* zone = ZoneData::create();
            zone->zone = zones[i];
            zone->host = "127.0.0.1";
            zone->port = port;
            zone->money = money[i];
            game->zones.pushBack(zone);
        }
        GVariables::m_vGameServerData->pushBack(game);
    }
    void setMissions(const std::string& body) { web->setReply("/v1/box/mission/list", {200, body}); }

    static SFSConnection& session() { return *Singleton<SFSConnection>::getInstance(); }
    static SceneManager& manager() { return *Singleton<SceneManager>::getInstance(); }
    int scene() const { return manager().m_iCurrentScene; }
    void enter(int id) { manager().switchScene(id); }

    // Web replies reach their handlers in the next frame.
    void settleWeb()
    {
        // Waiting for the client to be idle only means the replies are in; the frame after it
        // hands them over.
        ASSERT_TRUE(platform::WebClient::instance().waitIdle(std::chrono::seconds(5)));
        test.frame();
    }
    bool pumpUntil(const std::function<bool()>& done) { return test.pumpUntil(done, 5.0); }

    size_t signIns(const std::string& zone) const
    {
        size_t n = 0;
        // Adds 1 for a request that is a sign-in to this zone and 0 otherwise. Tests use the count
        // to tell a reconnect from a link that stayed up.
        for (const auto& r : peer.requests())
            n += r.kind == "signIn" && r.zone == zone;
        return n;
    }
    std::vector<peer::PeerRequest> sent(const std::string& command) const { return peer.requests(command); }
    bool waitSent(const std::string& command, size_t count = 1)
    {
        // Waits for at least this many, counted from the start of the test. To wait for a new
        // request, pass the earlier count plus one.
        return pumpUntil([&] { return sent(command).size() >= count; });
    }
    static platform::PayloadBuffer::Bytes texts(std::initializer_list<std::string> values)
    {
        return testsupport::texts(values);
    }

    // Message boxes on the running screen, oldest first.
    std::vector<AlertPopup*> boxes() const { return testsupport::openBoxes(test); }
    AlertPopup* lastBox() const
    {
        auto all = boxes();
        return all.empty() ? nullptr : all.back();
    }
    // False for a missing box, so a test fails at its assertion instead of following a null
    // pointer.
    bool tapOk(AlertPopup* box) { return box && test.tap(box->getOkButton()); }

    // From the game chooser's hand-over to the zone chooser signed in to the lobby zone.
    void signInToLobbyZone()
    {
        enter(kSceneChooseZone);
        settleWeb();
        // Both values are zeroed in the setup, so together they show that the sign-in was answered
        // and the own record has arrived.
        ASSERT_TRUE(pumpUntil([] { return GVariables::m_iSfsId > 0 && GVariables::selfInfo->accountId == 1001; }));
    }

    platform::testing::TestHost test;
    peer::GamePeer peer;
    std::unique_ptr<WebPeer> web;
    uint16_t port = 0;
    Settings savedSettings;
};
