/*
 * Runs the session against a GamePeer on the local machine and checks connecting, signing in,
 * joining rooms, chat, connection loss and keep-alive echoes. SetUp fills the global game
 * configuration and records notices; a test then starts the peer with a JSON scenario, calls
 * connect() and drives everything through pumpUntil, since the session's events are handled only
 * when updateEvent is called. Results are read from three places: the GVariables globals, the
 * recorded notices and the peer's own request log.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "core/GVariables.h"
#include "core/SceneManager.h"
#include "net/PublicMsgData.h"
#include "net/SFSConnection.h"
#include "net/SFSLoginError.h"
#include "net/SFSPingPong.h"
#include "platform/base/DebugLog.h"
#include "platform/notice/NoticeBoard.h"
#include "platform/room/RoomServerClient.h"
#include "platform/testing/TestHost.h"
#include "tools/peer/GamePeer.h"
#include "tools/peer/PeerScenario.h"

using platform::CountedObject;
using platform::NoticeBoard;

namespace {

// The same id goes to the client's globals and to the peer's session list, which is how the peer
// can match a sign-in to "Lan". One test also searches the log for it.
constexpr const char* kSid = "sid-7f3a9c";

class SFSConnectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GVariables::m_sSid = kSid;
        GVariables::m_iSfsId = 0;
        GVariables::m_iCurrentGame = 0;
        // Zone index 1 is the second entry added below, "tlmn_daigia". Tests that sign in from the
        // lobby scene expect that name.
        GVariables::m_iCurrentZone = 1;
        GVariables::m_vGameServerData->clear();
        GameServerData* game = GameServerData::create();
        game->id = "TLMN";
        game->lobbyzone = "lobby_tlmn";
        for (const char* name : {"tlmn_tapsu", "tlmn_daigia"}) {
            ZoneData* zone = ZoneData::create();
            zone->zone = name;
            game->zones.pushBack(zone);
        }
        GVariables::m_vGameServerData->pushBack(game);
        scene(kSceneChooseZone);
        for (const char* name : {"EVENT_NETWORK_CONNECTION_LOST", "EVENT_NETWORK_ROOM_JOINING", "SFS_LOGIN_ERROR",
                                 "EVENT_NETWORK_GET_MSR", "EVENT_PING_PONG"}) {
            // name is captured by value because the loop variable moves on. Each notice adds to
            // both lists, so objects.back() belongs to the latest one, and the Retained reference
            // keeps it readable after the post has returned.
            NoticeBoard::instance().addObserver(this, name, [this, name](CountedObject* o) {
                posted.push_back(name);
                objects.push_back(platform::Retained<CountedObject>(o));
            });
        }
    }
    // The observers go first, so that a notice posted while the client and the peer shut down does
    // not reach the fixture. The globals are emptied because the next test shares them.
    void TearDown() override
    {
        NoticeBoard::instance().removeAllObservers(this);
        SFSConnection::mClient.reset();
        peer.stop();
        GVariables::m_vGameServerData->clear();
        GVariables::m_sSid.clear();
        GVariables::m_sCurrentRoom.clear();
        GVariables::m_sCurrentTable.clear();
        scene(0);
    }

    static void scene(int id) { Singleton<SceneManager>::getInstance()->m_iCurrentScene = id; }
    static SFSConnection& session() { return *Singleton<SFSConnection>::getInstance(); }

    // Call this before connect(), which uses the port stored here. A port of 0 means the peer did
    // not start.
    void startPeer(const std::string& scenarioJson)
    {
        peer::PeerScenario scenario;
        std::string error;
        ASSERT_TRUE(peer::PeerScenario::parse(scenarioJson, scenario, error)) << error;
        peer.setScenario(std::move(scenario));
        peer.addSession(kSid, "Lan");
        port = peer.start();
        ASSERT_NE(port, 0);
    }

    // Pumps the session on the main thread until done, for at most five real seconds.
    bool pumpUntil(const std::function<bool()>& done)
    {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < limit) {
            // Events are handled before done is asked, so the condition sees what this pump
            // changed.
            session().updateEvent();
            if (done())
                return true;
            // A handler may replace or drop mClient during the pump. The local copy keeps the
            // client alive while waiting, and the 20 ms cap lets the five-second limit be checked
            // again even if nothing arrives.
            if (auto client = SFSConnection::mClient)
                client->waitForEvents(std::chrono::milliseconds(20));
        }
        return false;
    }
    bool wasPosted(const std::string& name) const
    {
        return std::find(posted.begin(), posted.end(), name) != posted.end();
    }
    // initServer has to come first: connectToServer without a client posts a loss instead of
    // connecting.
    void connect()
    {
        session().initServer();
        session().connectToServer("127.0.0.1", port);
    }

    platform::testing::TestHost test;
    peer::GamePeer peer;
    uint16_t port = 0;
    std::vector<std::string> posted;
    std::vector<platform::Retained<CountedObject>> objects;
};

}  // namespace

TEST_F(SFSConnectionTest, ConnectBeforeAnyClientPostsALossAndDoesNotConnect)
{
    // The peer is listening, so a connection count of 0 shows that no attempt was made, not that
    // one failed.
    startPeer(R"({})");
    SFSConnection::mClient.reset();
    session().connectToServer("127.0.0.1", port);
    EXPECT_TRUE(wasPosted("EVENT_NETWORK_CONNECTION_LOST"));
    ASSERT_NE(SFSConnection::mClient, nullptr) << "a client is made for the next attempt";
    EXPECT_FALSE(SFSConnection::mClient->isConnected());
    EXPECT_EQ(peer.connectionCount(), 0u);
}

TEST_F(SFSConnectionTest, SignInToTheLobbyZoneThenTheChosenZone)
{
    startPeer(R"({"zones": ["lobby_tlmn", "tlmn_daigia"]})");
    platform::LogCapture log;
    connect();
    // SetUp left the id at 0, so a positive value means the sign-in has been answered. Other tests
    // wait on the same sign.
    ASSERT_TRUE(pumpUntil([] { return GVariables::m_iSfsId > 0; }));
    // Filters the peer's whole log afresh on each call, so the counts add up: 1 after the first
    // sign-in, 2 after the second.
    auto signIns = [&] {
        std::vector<peer::PeerRequest> out;
        for (const auto& r : peer.requests())
            if (r.kind == "signIn")
                out.push_back(r);
        return out;
    };
    ASSERT_EQ(signIns().size(), 1u);
    const peer::PeerRequest first = signIns()[0];
    EXPECT_EQ(first.zone, "lobby_tlmn") << "scene 4 signs in to the game's lobby zone";
    ASSERT_NE(first.params, nullptr);
    EXPECT_EQ(first.params->getText("sidAuthen"), kSid);
    EXPECT_EQ(first.params->getText("domain"), "orvanta");
    EXPECT_TRUE(first.params->getBool("mobile"));
    EXPECT_EQ(first.params->getInt("type"), 2);
    // Together with the four checks above, this rules out any extra parameter.
    EXPECT_EQ(first.params->size(), 4u);
    EXPECT_EQ(GVariables::selfInfo->serverUserId, GVariables::m_iSfsId);

    // Choosing a zone while connected only disconnects; the lobby connects again.
    scene(kSceneLobby);
    session().connectToServer("127.0.0.1", port);
    ASSERT_TRUE(pumpUntil([&] { return wasPosted("EVENT_NETWORK_CONNECTION_LOST"); }));
    session().connectToServer("127.0.0.1", port);
    ASSERT_TRUE(pumpUntil([&] { return signIns().size() == 2; }));
    EXPECT_EQ(signIns()[1].zone, "tlmn_daigia") << "scene 6 signs in to zone m_iCurrentZone";
    EXPECT_FALSE(log.contains(kSid)) << "the session id never reaches the log";
}

TEST_F(SFSConnectionTest, NoSignInWithoutAConfigurationOrOnOtherScreens)
{
    startPeer(R"({})");
    // Each row leaves no zone to sign in to. The configuration has one game with two zones, so
    // game 5, zone 9 and zone -1 all fall outside the lists, and the chooser scene has no zone of
    // its own.
    const struct {
        const char* why;
        int scene;
        int game;
        int zone;
    } cases[] = {
        {"game chooser", kSceneChooseGame, 0, 0},
        {"game index past the list", kSceneChooseZone, 5, 0},
        {"zone index past the list", kSceneLobby, 0, 9},
        {"negative zone", kSceneLobby, 0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        scene(c.scene);
        GVariables::m_iCurrentGame = c.game;
        GVariables::m_iCurrentZone = c.zone;
        SFSConnection::mClient.reset();
        connect();
        // The link must be up first, or the lack of a sign-in would prove nothing. The extra pumps
        // then give a wrong sign-in the chance to go out before the peer's log is read after the
        // loop.
        ASSERT_TRUE(pumpUntil([] { return SFSConnection::mClient->isConnected(); }));
        for (int i = 0; i < 5; ++i)
            session().updateEvent();
    }
    for (const auto& r : peer.requests())
        EXPECT_NE(r.kind, "signIn");
}

TEST_F(SFSConnectionTest, SignInErrorCarriesTheMessageOfItsJson)
{
    // The peer offers only "other", so the sign-in to "lobby_tlmn" is refused and a real error
    // object is posted.
    startPeer(R"({"zones": ["other"]})");
    connect();
    ASSERT_TRUE(pumpUntil([&] { return wasPosted("SFS_LOGIN_ERROR"); }));
    auto* error = dynamic_cast<SFSLoginError*>(objects.back().get());
    ASSERT_NE(error, nullptr);
    EXPECT_FALSE(error->msg.empty());

    const struct {
        const char* text;
        const char* msg;
    } cases[] = {
        {R"({"msg":"Phiên đăng nhập hết hạn"})", "Phiên đăng nhập hết hạn"},
        {"not json", ""},
        {R"({"msg": 12})", ""},
        {R"(["msg"])", ""},
        {"", ""},
    };
    // These texts go straight to the parser. Anything but a JSON object with a text "msg" gives an
    // empty message: broken JSON, a number, an array and an empty string all end the same way.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SFSLoginError::fromErrorMessage(c.text)->msg, c.msg);
    }
}

TEST_F(SFSConnectionTest, RoomJoinsTellLobbyRoomsFromTables)
{
    startPeer(R"({"rules": [{"on": "client_joinroom", "do": [{"join": "*"}]}]})");
    connect();
    ASSERT_TRUE(pumpUntil([] { return GVariables::m_iSfsId > 0; }));
    std::string tableSeenInsidePost;
    // Runs inside the post itself, so it records what a real listener would find in
    // m_sCurrentTable at that moment. The string's address doubles as the observer key.
    NoticeBoard::instance().addObserver(&tableSeenInsidePost, "EVENT_NETWORK_ROOM_JOINING",
                                        [&](CountedObject*) { tableSeenInsidePost = GVariables::m_sCurrentTable; });
    // Names beginning with "cho" are lobby rooms and the rest are tables. "ch" is too short to
    // match, and "chọn" has a different letter in third place, so both count as tables.
    const struct {
        const char* room;
        bool table;
    } cases[] = {{"cho1", false}, {"ch", true}, {"table", true}, {"chọn", true}, {"cho_vip", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.room);
        posted.clear();
        auto params = platform::ParamObject::create();
        auto data = platform::PayloadBuffer::create();
        data->writeText(c.room);
        params->putBuffer("d", data);
        session().sendRequest("client_joinroom", params);
        // Accepts the name in either global, so a room sorted the wrong way fails in the checks
        // below and not by timing out. Each row has its own name, so a value left from the row
        // before cannot end the wait.
        ASSERT_TRUE(pumpUntil([&] {
            return GVariables::m_sCurrentRoom == c.room || GVariables::m_sCurrentTable == c.room;
        }));
        EXPECT_EQ(wasPosted("EVENT_NETWORK_ROOM_JOINING"), c.table);
        if (c.table) {
            EXPECT_EQ(tableSeenInsidePost, c.room) << "stored before the post";
        } else {
            EXPECT_EQ(GVariables::m_sCurrentRoom, c.room);
        }
    }
    // The handler writes to a local string, so it must be removed before the test returns.
    NoticeBoard::instance().removeAllObservers(&tableSeenInsidePost);
}

TEST_F(SFSConnectionTest, ChatShowsTheNameTheServerGivesForTheSender)
{
    startPeer(R"({"rooms": ["cho1"], "rules": [{"on": "client_joinroom", "do": [{"join": "*"}]}]})");
    connect();
    ASSERT_TRUE(pumpUntil([] { return GVariables::m_iSfsId > 0; }));
    auto params = platform::ParamObject::create();
    auto data = platform::PayloadBuffer::create();
    data->writeText("cho1");
    params->putBuffer("d", data);
    session().sendRequest("client_joinroom", params);
    // The message is sent only once the session is in the room.
    ASSERT_TRUE(pumpUntil([] { return GVariables::m_sCurrentRoom == "cho1"; }));

    GVariables::selfInfo->name = "Admin";  // what the sender claims in its data
    session().sendMsg("xin chào");
    ASSERT_TRUE(pumpUntil([&] { return wasPosted("EVENT_NETWORK_GET_MSR"); }));
    auto* msg = dynamic_cast<PublicMsgData*>(objects.back().get());
    ASSERT_NE(msg, nullptr);
    EXPECT_EQ(msg->message, "xin chào");
    EXPECT_EQ(msg->userName, "Lan") << "the server's name, not the claimed one";
    EXPECT_EQ(msg->senderId, GVariables::m_iSfsId);
    const auto sent = peer.requests();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().kind, "publicMsg");
    // Shows that the claimed name really was sent, so "Lan" above can only have come from the
    // server's side.
    EXPECT_EQ(sent.back().params->getText("userName"), "Admin");
    // SetUp and TearDown leave selfInfo alone, so the test clears the name itself.
    GVariables::selfInfo->name.clear();
}

TEST_F(SFSConnectionTest, ReconnectFromInsideTheConnectionLostHandler)
{
    startPeer(R"({"zones": ["lobby_tlmn", "tlmn_daigia"], "rules": [{"on": "bye", "do": [{"close": true}]}]})");
    connect();
    ASSERT_TRUE(pumpUntil([] { return GVariables::m_iSfsId > 0; }));
    // Changed only after the first sign-in, which went to "lobby_tlmn". The reconnect therefore
    // signs in to "tlmn_daigia", and the two can be told apart in the peer's log.
    scene(kSceneLobby);
    int reconnects = 0;
    // What the lobby does: connect again from inside the pump that delivered the loss.
    NoticeBoard::instance().addObserver(&reconnects, "EVENT_NETWORK_CONNECTION_LOST", [&](CountedObject*) {
        ++reconnects;
        session().connectToServer("127.0.0.1", port);
    });
    SFSPingPong::getInstance()->addPingPongListener();
    // Any value but 0 would do; it makes the reset on a loss visible.
    SFSPingPong::m_iPingCount = 7;
    // Holding the old client also keeps its address in use, so the new one cannot compare equal by
    // landing in the same memory.
    const auto before = SFSConnection::mClient;
    session().sendRequest("bye");
    ASSERT_TRUE(pumpUntil([&] { return reconnects > 0; }));
    EXPECT_NE(SFSConnection::mClient, before) << "a fresh client replaced the one being pumped";
    EXPECT_EQ(SFSPingPong::m_iPingCount, 0) << "the watchdog is detached on a loss";
    // A new client object is not enough: the sign-in must also reach the peer, and exactly once.
    ASSERT_TRUE(pumpUntil([&] {
        size_t n = 0;
        for (const auto& r : peer.requests())
            n += r.kind == "signIn" && r.zone == "tlmn_daigia";
        return n == 1;
    }));
    NoticeBoard::instance().removeAllObservers(&reconnects);
}

TEST_F(SFSConnectionTest, AKeepAliveTooLargeToEchoClosesTheLink)
{
    // textBytes picks the scenario rule too: 5000 sends "go5000", whose reply is a "108" with 5000
    // letters, over the 4096 bytes of 4 KiB. The 16-letter rows show that the same scenes do echo
    // a small one.
    const struct { const char* why; int scene; size_t textBytes; bool echoed; } cases[] = {
        {"Tá lả, small", kSceneTala, 16, true},
        {"Xì tố, small", kSceneXito, 16, true},
        {"Tá lả, over 4 KiB", kSceneTala, 5000, false},
        {"Xì tố, over 4 KiB", kSceneXito, 5000, false},
    };
    startPeer(R"({"zones": ["lobby_tlmn"], "rules": [
        {"on": "go16", "do": [{"send": "108", "data": [{"text": ")" + std::string(16, 'k') + R"("}]}]},
        {"on": "go5000", "do": [{"send": "108", "data": [{"text": ")" + std::string(5000, 'k') + R"("}]}]}
    ]})");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        posted.clear();
        scene(kSceneChooseZone);
        // Without this the id from the row before would end the wait below at once, ahead of the
        // new sign-in.
        GVariables::m_iSfsId = 0;
        SFSConnection::mClient.reset();
        connect();
        ASSERT_TRUE(pumpUntil([] { return GVariables::m_iSfsId > 0; }));
        auto echoesIn = [](const std::vector<peer::PeerRequest>& log) {
            size_t n = 0;
            for (const auto& r : log)
                n += r.command == "108";
            return n;
        };
        auto echoes = [&] { return echoesIn(peer.requests()); };
        // The peer's log runs on through all rows, so echoes are counted from here and not from
        // zero.
        const size_t before = echoes();
        // The sign-in needs the zone chooser scene and the echo needs a table scene, so the switch
        // comes between them, before the peer is asked for its "108".
        scene(c.scene);
        platform::LogCapture log;
        session().sendRequest("go" + std::to_string(c.textBytes));
        if (c.echoed) {
            ASSERT_TRUE(pumpUntil([&] { return echoes() == before + 1; }));
            EXPECT_FALSE(wasPosted("EVENT_NETWORK_CONNECTION_LOST"));
        } else {
            ASSERT_TRUE(pumpUntil([&] { return wasPosted("EVENT_NETWORK_CONNECTION_LOST"); }));
            EXPECT_TRUE(log.contains("is not echoed"));
            // The loss alone would not show that the large reply was held back; the unchanged
            // count does.
            EXPECT_EQ(echoes(), before);
        }
    }
}
