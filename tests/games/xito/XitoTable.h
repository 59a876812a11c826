/*
 * Puts a real client session on a loopback connection to a scripted peer, so that table tests go
 * through the network code. SetUp fills the static client state and replaces the lobby and login
 * screens with empty ones; open() then starts the peer, signs in and builds the table. After that
 * a test drives the peer through step() and reads the outcome from the table, the peer's requests
 * and the recorded kicks. Since the client state is static, TearDown puts it back for the next
 * test.
 */
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/GVariables.h"
#include "core/GameServerData.h"
#include "core/SceneId.h"
#include "core/SceneManager.h"
#include "core/Singleton.h"
#include "core/ZoneData.h"
#include "games/xito/XITO_GameScene.h"
#include "net/ErrorData.h"
#include "net/SFSConnection.h"
#include "net/SFSUserInfoData.h"
#include "platform/base/CountedObject.h"
#include "platform/base/DebugLog.h"
#include "platform/host/Screen.h"
#include "platform/notice/NoticeBoard.h"
#include "platform/room/RoomServerClient.h"
#include "platform/testing/TestHost.h"
#include "tools/peer/GamePeer.h"
#include "tools/peer/PeerScenario.h"

namespace xito_test {

// One Xì tố table against the local game server: signed in from the lobby,
// then switched to scene 15. The server speaks only when the test sends it a
// step command ("s129", ...), or when a rule answers one of the table's requests.
class XitoTable : public ::testing::Test {
protected:
    static constexpr const char* kSid = "sid-xito-5";
    static constexpr int32_t kOwn = 5;

    void SetUp() override
    {
        GVariables::m_sSid = kSid;
        GVariables::m_iCurrentGame = 0;
        GVariables::m_iCurrentZone = zone;
        GVariables::m_vGameServerData->clear();
        GameServerData* game = GameServerData::create();
        game->id = "XITO";
        game->lobbyzone = "lobby_xito";
        for (const char* name : {"xito_tapsu", "xito_daigia", "xito_vip", "xito_giaidau"}) {
            ZoneData* z = ZoneData::create();
            z->zone = name;
            game->zones.pushBack(z);
        }
        GVariables::m_vGameServerData->pushBack(game);
        GVariables::m_sCurrentRoom = "cho01";
        GVariables::m_sCurrentTable = "ban03";
        GVariables::selfInfo->money = 150000;
        GVariables::m_bBackRoom = false;
        GVariables::timeTour = 0;
        GVariables::tourStatus = -1;
        XITO_GameScene::isSpec = true;
        XITO_GameScene::playing = false;
        // A post that carries no ErrorData makes the cast null and is recorded with an empty
        // message. The lobby count is taken at the moment of the post, which shows whether the
        // lobby was built before or after it.
        platform::NoticeBoard::instance().addObserver(this, "EVENT_KICK", [this](platform::CountedObject* o) {
            auto* e = dynamic_cast<ErrorData*>(o);
            kicks.push_back({e ? e->message : std::string(), lobbies});
        });
        // Each build through this factory raises the count that the kicks and inLobby() read.
        SceneManager::overrideFactory(kSceneLobby, [this] {
            ++lobbies;
            return platform::Screen::create();
        });
        SceneManager::overrideFactory(kSceneLogin, [] { return platform::Screen::create(); });
    }
    void TearDown() override
    {
        // The observer goes first, since it captures this fixture and must not hear anything the
        // rest of the teardown posts.
        platform::NoticeBoard::instance().removeAllObservers(this);
        scene(kSceneNone);
        if (host.screen())
            host.screen()->removeAllChildren(true);
        // The lobby factory captures this fixture, so it must not outlive it.
        SceneManager::overrideFactory(kSceneLobby, nullptr);
        SceneManager::overrideFactory(kSceneLogin, nullptr);
        SFSConnection::mClient.reset();
        peer.stop();
        GVariables::m_vGameServerData->clear();
        GVariables::m_sSid.clear();
        GVariables::m_sCurrentRoom.clear();
        GVariables::m_sCurrentTable.clear();
        GVariables::m_iCurrentZone = 0;
        GVariables::m_iSfsId = 0;
        GVariables::m_bBackRoom = false;
        XITO_GameScene::isSpec = true;
        XITO_GameScene::playing = false;
        XITO_GameScene::config->bet = 0;
        XITO_GameScene::config->time = 0;
    }

    static void scene(int id) { Singleton<SceneManager>::getInstance()->m_iCurrentScene = id; }
    static SFSConnection& session() { return *Singleton<SFSConnection>::getInstance(); }

    // Signs in from the lobby and opens the table; the own user id becomes kOwn.
    void open(const std::string& rules)
    {
        peer::PeerScenario scenario;
        std::string error;
        // The rules come as comma-separated JSON objects without brackets: "A,B" becomes {"rules":
        // [A,B]}. A failed ASSERT here leaves open() but not the test that called it, and table is
        // then still null.
        ASSERT_TRUE(peer::PeerScenario::parse(R"({"rules": [)" + rules + "]}", scenario, error)) << error;
        peer.setScenario(std::move(scenario));
        peer.addSession(kSid, "An");
        const uint16_t port = peer.start();
        ASSERT_NE(port, 0);
        scene(kSceneLobby);
        session().initServer();
        session().connectToServer("127.0.0.1", port);
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // The loop relies on an id of 0 at the start, which TearDown restores; a leftover id would
        // pass for a finished sign-in. Waiting up to 20 ms per turn keeps it from spinning, and
        // the deadline ends it after five real seconds.
        while (GVariables::m_iSfsId <= 0 && std::chrono::steady_clock::now() < limit) {
            session().updateEvent();
            if (auto client = SFSConnection::mClient)
                client->waitForEvents(std::chrono::milliseconds(20));
        }
        ASSERT_GT(GVariables::m_iSfsId, 0) << "signed in";
        // The id is replaced before the switch, so the table is built with the fixed id that the
        // scripted messages can name.
        GVariables::m_iSfsId = kOwn;
        Singleton<SceneManager>::getInstance()->switchScene(kSceneXito);
        table = host.findByType<XITO_GameScene>();
        ASSERT_NE(table, nullptr);
    }

    // The server's next message; waits (in real time, virtual time standing still) until the table saw it.
    bool step(const std::string& command, const std::function<bool()>& seen)
    {
        // The condition should be something the message itself changes; one that already holds
        // says nothing about its arrival.
        session().sendRequest(command);
        return host.pumpUntil(seen);
    }
    size_t requestsOf(const std::string& command) const { return peer.requests(command).size(); }
    bool waitRequest(const std::string& command, size_t count)
    {
        // Extra requests satisfy the wait too, so a test that needs an exact number compares
        // requestsOf() afterwards.
        return host.pumpUntil([&] { return requestsOf(command) >= count; });
    }
    // The scene number alone is not enough, because open() sets it to the lobby without building
    // one.
    bool inLobby() const { return lobbies > 0 && Singleton<SceneManager>::getInstance()->m_iCurrentScene == kSceneLobby; }

    // SetUp reads this, so a derived fixture has to choose its zone before that runs, for example
    // in its constructor.
    int zone = 0;
    platform::testing::TestHost host;
    platform::LogCapture log;
    peer::GamePeer peer;
    XITO_GameScene* table = nullptr;
    struct Kick {
        std::string message;
        int lobbiesBefore;  // lobbies built before the post: 1 means the lobby heard it
    };
    std::vector<Kick> kicks;
    int lobbies = 0;
};

// A rule that answers the step command `on` with the message `cmd` and its fields (JSON).
inline std::string say(const std::string& on, const std::string& cmd, const std::string& fields = "")
{
    // say("s1", "m") gives {"on": "s1", "do": [{"send": "m"}]}, and non-empty fields add a "data"
    // array after the command. Nothing is escaped, so the arguments must already be valid inside
    // JSON.
    std::string send = R"({"send": ")" + cmd + "\"";
    if (!fields.empty())
        send += R"(, "data": [)" + fields + "]";
    return R"({"on": ")" + on + R"(", "do": [)" + send + "}]}";
}

}  // namespace xito_test
