/*
 * Plays two board games end to end through the real session, with a scripted peer answering on
 * loopback. A test composes a JSON scenario from the helper strings, and enter() starts the peer
 * with it, signs in, opens the table scene and joins. From then on taps and dialog choices become
 * requests, the peer's rules answer them, and deliverUntil() runs frames until the table shows the
 * expected state. The connection, the globals and the scene factory are shared statics, so SetUp()
 * must prepare them before enter() and TearDown() puts them back.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "core/GVariables.h"
#include "core/SceneId.h"
#include "core/SceneManager.h"
#include "games/chess/ChessAvatar.h"
#include "games/chess/ChessControlLayer.h"
#include "games/chess/ChessLayerXinThua.h"
#include "games/chess/ChessTongKet.h"
#include "games/chess/CoTuongBoard.h"
#include "games/chess/CoUpBoard.h"
#include "games/chess/ItemPieceEat.h"
#include "games/chess/PieceEatMap.h"
#include "games/chess/SpritePiece.h"
#include "net/SFSConnection.h"
#include "net/SFSPingPong.h"
#include "platform/host/Screen.h"
#include "platform/notice/NoticeBoard.h"
#include "platform/room/CommandRequest.h"
#include "platform/room/RoomServerClient.h"
#include "platform/testing/TestHost.h"
#include "platform/view/PushButton.h"
#include "platform/view/TextLabel.h"
#include "platform/view/TextInput.h"
#include "platform/view/TextWidget.h"
#include "tests/games/chess/ChessSceneTesting.h"
#include "tests/games/chess/ChessTableTesting.h"
#include "tools/peer/GamePeer.h"
#include "tools/peer/PeerScenario.h"
#include "ui/ChatLayer.h"

// Whole games against the local game server: the table pumps the session on its own
// one-second tick under virtual time; the test waits in real time only for loopback replies.

namespace {

// The same string goes into the client's globals and into peer.addSession(); the two must agree
// for the sign-in that waitSigned() waits for.
constexpr const char* kSid = "sid-chess-1";
constexpr int32_t kLocal = 1;     // the peer numbers its users from 1
constexpr int32_t kOpponent = 2;  // played by the script

// Yields eleven comma-separated fields without enclosing brackets, so that joinRoom() can splice
// one or more players into its array. The name is pasted into the JSON unescaped and must hold no
// quote or backslash. The third field is derived from the id: id 2 gives 200.
std::string player(const std::string& name, int32_t id, int32_t timeLeft = 0)
{
    return R"({"text": ")" + name + R"("}, {"int": )" + std::to_string(id) + R"(}, {"int": )" + std::to_string(id * 100) +
           R"(}, {"double": 50000}, {"int": 120}, {"int": 10}, {"int": 4}, {"bool": false}, {"double": 0}, {"int": )" +
           std::to_string(timeLeft) + R"(}, {"int": 0})";
}

// Wraps the player records in a complete JOIN_ROOM array: eight table fields, the players, then
// one closing bool. count is written as given and not derived from players, so the caller must
// keep them in step: 1 with a single player() string, 2 with two joined by a comma.
std::string joinRoom(const std::string& players, int count)
{
    return R"([{"int": 600}, {"int": 60}, {"int": 10000}, {"bool": false}, {"bool": false}, {"int": 1}, {"int": 0}, {"int": )" +
           std::to_string(count) + "}, " + players + R"(, {"bool": false}])";
}

// Builds the data array for a rule that matches on integers. ints({512, 4, 2}) gives [{"int":
// 512}, {"int": 4}, {"int": 2}], and an empty list gives [].
std::string ints(std::initializer_list<int> values)
{
    // The opening bracket makes the size 1, so the test for a size above 1 leaves out the comma
    // before the first value only.
    std::string out = "[";
    for (int v : values)
        out += (out.size() > 1 ? ", " : "") + std::string(R"({"int": )") + std::to_string(v) + "}";
    return out + "]";
}

// Table is the scene class under test. The fixture finds it by type and drives it through calls
// such as tableData() and board(), so a class used here must offer the same ones.
template <class Table>
class ChessLoopback : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The pictures are registered before a table scene opens, so that its sprites and buttons
        // find textures of known size when they are built.
        chess_scene::addPiecePictures();
        chess_scene::addImage("banco.jpg", 500, 620);
        chess_scene::addImage("suggest.png", 40, 40);
        chess_scene::addImage("suggest_eat.png", 40, 40);
        chess_scene::addImage("movie_select.png", 40, 40);
        GVariables::m_sSid = kSid;
        // Cleared because waitSigned() takes this id as its signal: a value left by an earlier
        // test would end the wait before this session had signed in.
        GVariables::m_iSfsId = 0;
        GVariables::m_iCurrentGame = 0;
        GVariables::m_iCurrentZone = 1;
        GVariables::m_vGameServerData->clear();
        GameServerData* game = GameServerData::create();
        game->id = "COTUONG";
        game->lobbyzone = "lobby_cotuong";
        GVariables::m_vGameServerData->pushBack(game);
        // A blank screen takes the lobby's place, so a switch to that scene does not build the
        // real one. TearDown() passes nullptr to drop the override.
        SceneManager::overrideFactory(kSceneLobby, [] { return platform::Screen::create(); });
        Singleton<SceneManager>::getInstance()->m_iCurrentScene = kSceneChooseZone;
        host.runScreen();
        // Keep-alives come on real time here while the table runs on virtual time:
        // the watchdog is tested on its own, so it must not fire in the middle of a game.
        SFSPingPong::getInstance()->removePingPongListener();
        // The limit is a static shared with other tests, so the old value is saved before it is
        // raised and TearDown() restores it.
        m_iMaxPing = SFSPingPong::maxPing;
        SFSPingPong::maxPing = 1000;
    }

    void TearDown() override
    {
        // The client is dropped before the peer stops, so the connection is given up from this
        // side first.
        SFSConnection::mClient.reset();
        peer.stop();
        SFSPingPong::getInstance()->removePingPongListener();
        SFSPingPong::maxPing = m_iMaxPing;
        SceneManager::overrideFactory(kSceneLobby, nullptr);
        Singleton<SceneManager>::getInstance()->m_iCurrentScene = 0;
        GVariables::m_vGameServerData->clear();
        GVariables::m_sSid.clear();
        GVariables::m_sCurrentTable.clear();
        GVariables::m_iCurrentZone = 0;
    }

    // Signs in, opens the table scene and joins the table, as the lobby would.
    void enter(const std::string& scenario, int scene)
    {
        // The order matters from here on. The peer has its script and session before it starts
        // listening, the sign-in completes before the scene opens, and the table exists before the
        // join request goes out, because the wait at the end reads the reply from the table. The
        // ASSERT macros need a function returning void, which is why this helper returns nothing.
        peer::PeerScenario parsed;
        std::string error;
        ASSERT_TRUE(peer::PeerScenario::parse(scenario, parsed, error)) << error;
        peer.setScenario(std::move(parsed));
        peer.addSession(kSid, "An");
        // start() chooses the port and returns it, so no fixed number is needed; 0 is treated as a
        // failure to start.
        const uint16_t port = peer.start();
        ASSERT_NE(port, 0);
        session().initServer();
        session().connectToServer("127.0.0.1", port);
        ASSERT_TRUE(waitSigned());
        Singleton<SceneManager>::getInstance()->switchScene(scene);
        // One frame runs before the lookup so that the scene switch can take effect and the table
        // can be found by type.
        host.frame();
        table = host.findByType<Table>();
        ASSERT_NE(table, nullptr);
        platform::PayloadBuffer::Ptr data = platform::PayloadBuffer::create();
        data->writeText("ct_5Bàn 3");
        auto params = platform::ParamObject::create();
        params->putBuffer(platform::ParamObject::kData, data);
        session().sendRequest("client_joinroom", params);
        ASSERT_TRUE(deliverUntil([this] { return table->tableData() != nullptr; }));
    }

    static SFSConnection& session() { return *Singleton<SFSConnection>::getInstance(); }

    // Pumps the session by hand, since no table exists yet to do it on its tick. It returns true
    // once the peer's first user id, 1, has been stored, and false after five real seconds.
    bool waitSigned()
    {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < limit) {
            session().updateEvent();
            if (GVariables::m_iSfsId == kLocal)
                return true;
            // Sleeps until something arrives or 20 ms pass, so the loop neither spins nor overruns
            // the limit by much.
            SFSConnection::mClient->waitForEvents(std::chrono::milliseconds(20));
        }
        return false;
    }

    // Lets the table's own tick take in what arrived until the condition holds; false
    // after five real seconds. Virtual time moves only while replies wait to be taken.
    bool deliverUntil(const std::function<bool()>& done)
    {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < limit) {
            if (done())
                return true;
            // A local copy keeps the client object alive through the frames below, even if one of
            // them makes the session let go of its own.
            auto client = SFSConnection::mClient;
            if (!client)
                return false;
            // With nothing queued, only real time is spent waiting. Running frames here would
            // advance the virtual clock and could expire the table's timers while a reply is still
            // on its way.
            if (client->pendingEvents() == 0) {
                client->waitForEvents(std::chrono::milliseconds(20));
                continue;
            }
            // The frames stop as soon as the queue is empty. The cap of 90 returns control to the
            // outer loop, so the condition and the real-time limit are checked again even if
            // events stay queued.
            for (int frame = 0; frame < 90 && client->pendingEvents() > 0; ++frame)
                host.frame();
        }
        // One last check, for a condition that came true during the final round of frames.
        return done();
    }

    // Lets the test choose when the opponent acts. The number is matched against the data of the
    // scenario's "test_step" rules, so step(2) fires the rule with {"int": 2} and leaves the one
    // with {"int": 1} alone.
    void step(int n)
    {
        auto params = platform::ParamObject::create();
        platform::PayloadBuffer::Ptr data = platform::PayloadBuffer::create();
        data->writeInt(n);
        params->putBuffer(platform::ParamObject::kData, data);
        SFSConnection::mClient->send(platform::CommandRequest("test_step", params));
    }

    // Counts the requests the peer has recorded since it started, not those since the last call.
    // The second move of a game therefore needs count 2; with 1 the earlier move would satisfy it
    // at once.
    bool sentToPeer(const std::string& command, size_t count = 1)
    {
        return peer.waitFor([&](const std::vector<peer::PeerRequest>& all) {
            size_t n = 0;
            for (const auto& r : all)
                n += r.kind == "ext" && r.command == command ? 1 : 0;
            return n >= count;
        });
    }

    std::pair<int, int> cellOf(int32_t id, bool open = true) { return chess_table::cellOf(table, id, open); }
    // Looks the piece up without the extra true argument that the tests pass for ids learned from
    // a reveal, and taps the sprite where it currently stands.
    void tapPiece(int32_t id)
    {
        auto* p = table->board().getPieceById(id);
        ASSERT_NE(p, nullptr);
        host.tapAt(p->sprite->getWorldCenter());
    }
    // Drops the fraction of the cell's position, as the pictures do: a cell at 340.7, 160.4 is
    // tapped at 340, 160.
    void tapCell(int x, int y)
    {
        const Display* d = table->board().getDisplay(x, y);
        host.tapAt({std::trunc(d->x), std::trunc(d->y)});
    }

    platform::testing::TestHost host;
    peer::GamePeer peer;
    // Borrowed from the running scene and not freed here; null until enter() has found it.
    Table* table = nullptr;
    int32_t m_iMaxPing = 20;
};

using CoTuongLoopback = ChessLoopback<CoTuongBoard>;
using CoUpLoopback = ChessLoopback<CoUpBoard>;
using Twins = ::testing::Types<CoTuongBoard, CoUpBoard>;
// Runs the TYPED_TEST below once per table class. The two whole games use the fixed aliases
// instead, because their MOVE and FINISH messages carry different fields.
TYPED_TEST_SUITE(ChessLoopback, Twins);

}  // namespace

TEST_F(CoTuongLoopback, AWholeGameFromTheSeatToTheResult)
{
    const std::string both = player("An", kLocal) + ", " + player("Bình", kOpponent);
    // The two MOVE rules differ only in their data, so the target cell decides the answer: (4, 2)
    // brings the echo, the opponent's reply and a keep-alive, while (4, 6) brings an echo that
    // also names the captured piece, 741. The player joins alone, and the opponent with the ready
    // signal comes only on step(1). A changed tap in the test needs the same change in the rule,
    // or no answer comes and the wait runs out.
    const std::string scenario = R"({
      "rules": [
        {"on": "client_joinroom", "do": [{"join": "*"},
          {"send": "JOIN_ROOM", "data": )" + joinRoom(player("An", kLocal), 1) + R"(},
          {"send": "117", "data": [{"int": 100000}, {"int": 10000}]}]},
        {"on": "test_step", "data": [{"int": 1}], "do": [
          {"send": "JOIN_ROOM", "data": )" + joinRoom(both, 2) + R"(},
          {"send": "READY"}]},
        {"on": "START", "do": [{"send": "START", "data": [{"int": 1}]}]},
        {"on": "MOVE", "data": )" + ints({512, 4, 2}) + R"(, "do": [
          {"send": "MOVE", "data": [{"int": 512}, {"int": 4}, {"int": 2}, {"int": 598}, {"bool": false}]},
          {"send": "MOVE", "after": 30, "data": [{"int": 671}, {"int": 6}, {"int": 7}, {"int": 595}, {"bool": false}]},
          {"send": "pingpong", "after": 60}]},
        {"on": "MOVE", "data": )" + ints({512, 4, 6}) + R"(, "do": [
          {"send": "MOVE", "data": [{"int": 512}, {"int": 4}, {"int": 6}, {"int": 590}, {"bool": false},
                                    {"bool": true}, {"int": 741}]}]},
        {"on": "UNDO", "do": [{"send": "C_UNDO", "data": [{"bool": true}, {"int": 512}, {"int": 0}, {"int": 0},
                                                          {"bool": true}, {"int": 741}]}]},
        {"on": "test_step", "data": [{"int": 2}], "do": [{"send": "UNDO"}]},
        {"on": "C_UNDO", "data": [{"bool": true}], "do": [
          {"send": "C_UNDO", "data": [{"bool": true}, {"int": 671}, {"int": 0}, {"int": 0}, {"bool": false}]}]},
        {"on": "FINISH", "do": [{"send": "FINISH", "data": [{"text": "Bình"}, {"double": 19000}, {"int": 30},
                                 {"text": "An"}, {"double": -20000}, {"int": 5}, {"bool": false}]}]}
      ]})";
    enter(scenario, kSceneCoTuong);
    EXPECT_EQ(GVariables::m_sCurrentTable, "ct_5Bàn 3");
    EXPECT_EQ(table->side(), 0);
    ASSERT_NE(table->startButton(), nullptr);
    EXPECT_EQ(table->startButton()->getNormalTexture()->getName(), "btn_batdau.png");

    step(1);
    // The panel can show before the ready signal is taken in, so both are awaited before the start
    // button is tapped.
    ASSERT_TRUE(deliverUntil([this] { return table->otherPanel()->isVisible() && table->otherPanel()->getReadyMark()->isVisible(); }));
    ASSERT_TRUE(host.tap(table->startButton()));
    ASSERT_TRUE(deliverUntil([this] { return table->state() == 11; }));
    EXPECT_TRUE(peer.requests("START")[0].hasData);
    EXPECT_TRUE(table->myTurn());

    tapPiece(512);
    tapCell(4, 2);
    ASSERT_TRUE(sentToPeer("MOVE"));
    // Waits for the opponent's reply, not for the echo of the own move. The echo is sent first, so
    // once 671 stands on (6, 7) the checks on 512 and on the turn can follow directly.
    ASSERT_TRUE(deliverUntil([this] { return cellOf(671) == std::pair<int, int>{6, 7}; }));
    EXPECT_EQ(cellOf(512), (std::pair<int, int>{4, 2}));
    EXPECT_TRUE(table->myTurn());
    // The fourth value of the opponent's MOVE is 595, and it becomes that player's remaining time.
    EXPECT_EQ(table->otherTime(), 595);
    ASSERT_TRUE(deliverUntil([this] { return peer.requests("pingpong").size() == 1; })) << "the keep-alive is answered";
    EXPECT_FALSE(peer.requests("pingpong")[0].hasData);

    // The cannon takes the soldier on (4, 6) over the one on (4, 3).
    tapPiece(512);
    tapCell(4, 6);
    ASSERT_TRUE(sentToPeer("MOVE", 2));
    ASSERT_TRUE(deliverUntil([this] { return cellOf(512) == std::pair<int, int>{4, 6}; }));
    // A captured piece can still be looked up by its id; the eaten flag tells it apart.
    EXPECT_TRUE(table->board().getPieceById(741)->eaten);
    EXPECT_EQ(table->bottomTally()->getItem(5)->getTxtItemPiece()->getString(), "x1");

    // Asked back at once, and granted.
    table->onSelectedItemLayerIdx(3);
    ASSERT_TRUE(deliverUntil([this] { return cellOf(741) == std::pair<int, int>{4, 6}; }));
    // The C_UNDO answer carries 0, 0 after the piece id, yet 512 goes back to (4, 2), so the cell
    // comes from what the table remembers of the move and not from the message. The trailing true
    // and 741 bring the captured piece back and return the tally to x0.
    EXPECT_EQ(cellOf(512), (std::pair<int, int>{4, 2}));
    EXPECT_EQ(table->bottomTally()->getItem(5)->getTxtItemPiece()->getString(), "x0");
    EXPECT_TRUE(table->myTurn());

    // The opponent asks too; the local player agrees in the dialog.
    step(2);
    ASSERT_TRUE(deliverUntil([this] { return table->undoDialog() != nullptr; }));
    ASSERT_TRUE(host.tap(table->undoDialog()->getOkButton()));
    // The capture is already undone, so the last move standing is the opponent's, from (7, 9) to
    // (6, 7). Taking it back gives the turn to the opponent, hence the check that it is no longer
    // the local player's.
    ASSERT_TRUE(deliverUntil([this] { return cellOf(671) == std::pair<int, int>{7, 9}; }));
    ASSERT_EQ(peer.requests("C_UNDO").size(), 1u);
    // The consent is a single bool on the wire, one byte of value 1, which is what the scenario's
    // C_UNDO rule matches.
    EXPECT_EQ(peer.requests("C_UNDO")[0].data, platform::PayloadBuffer::Bytes{1});
    EXPECT_FALSE(table->myTurn());

    // Resigning ends it.
    table->onSelectedItemLayerIdx(5);
    auto* dialog = host.findByType<CT_LayerXinThua>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(host.tap(dialog->getOkButton()));
    ASSERT_TRUE(deliverUntil([this] { return table->resultScreen() != nullptr; }));
    EXPECT_FALSE(peer.requests("FINISH")[0].hasData);
    CT_TongKet* result = table->resultScreen();
    EXPECT_EQ(result->getTitle()->getString(), "Thua cuộc");
    // The player joined with 50000 and the FINISH record gives -20000, which leaves 30000.
    EXPECT_DOUBLE_EQ(table->ownerPanel()->getMoney(), 30000);
    // Two delays are told apart: after 3.2 the board is already cleared while the result stays up,
    // and after 10.2 in all the result is gone and the start button is back.
    host.advance(3.2);
    EXPECT_TRUE(result->isVisible());
    EXPECT_FALSE(table->board().hasBoard());
    host.advance(7.0);
    EXPECT_EQ(table->resultScreen(), nullptr);
    EXPECT_TRUE(table->startButton()->isVisible());
}

TEST_F(CoUpLoopback, AGameWithRevealsAndAFaceDownCapture)
{
    const std::string both = player("An", kLocal) + ", " + player("Bình", kOpponent);
    // Here MOVE carries a fourth value, a bool, and the echo adds ids for what was hidden: 402 is
    // what the moving piece turns out to be and 321 what the captured one was. The opponent's 671
    // is revealed as 231 and captures nothing. FINISH ends with a text list of ids for pieces
    // still face down.
    const std::string scenario = R"({
      "rules": [
        {"on": "client_joinroom", "do": [{"join": "*"}, {"send": "JOIN_ROOM", "data": )" + joinRoom(both, 2) + R"(}]},
        {"on": "START", "do": [{"send": "START", "data": [{"int": 1}]}]},
        {"on": "MOVE", "data": [{"int": 512}, {"int": 1}, {"int": 9}, {"bool": false}], "do": [
          {"send": "MOVE", "data": [{"int": 512}, {"int": 1}, {"int": 9}, {"int": 598}, {"bool": false}, {"bool": true},
                                    {"int": 402}, {"bool": true}, {"bool": true}, {"int": 321}]},
          {"send": "MOVE", "after": 30, "data": [{"int": 671}, {"int": 6}, {"int": 7}, {"int": 595}, {"bool": false},
                                                 {"bool": true}, {"int": 231}, {"bool": false}]}]},
        {"on": "FINISH", "do": [{"send": "FINISH", "data": [{"text": "Bình"}, {"double": 19000}, {"int": 30},
                                 {"text": "An"}, {"double": -20000}, {"int": 5}, {"bool": false}, {"text": "[401, 482]"}]}]}
      ]})";
    enter(scenario, kSceneCoUp);
    ASSERT_NE(table->startButton(), nullptr);
    ASSERT_TRUE(host.tap(table->startButton()));
    ASSERT_TRUE(deliverUntil([this] { return table->state() == 11; }));

    // The face-down piece on (1, 2) moves as a cannon over (1, 7) onto the face-down horse on (1, 9).
    tapPiece(512);
    tapCell(1, 9);
    ASSERT_TRUE(sentToPeer("MOVE"));
    // Three ints of four bytes and a bool of one: 3 * 4 + 1 = 13.
    EXPECT_EQ(peer.requests("MOVE")[0].data.size(), 13u);
    // Once revealed, the piece is looked up by its new id: the one that moved as 671 is found as
    // 231, and 512 as 402.
    ASSERT_TRUE(deliverUntil([this] { return cellOf(231) == std::pair<int, int>{6, 7}; }));
    EXPECT_EQ(cellOf(402), (std::pair<int, int>{1, 9})) << "revealed as a chariot where it landed";
    EXPECT_EQ(table->board().getPieceById(402, true)->sprite->getImageName(), "light_chariot.png");
    EXPECT_TRUE(table->board().getPieceById(611)->eaten);
    EXPECT_EQ(table->bottomTally()->getItem(4)->getTxtItemPiece()->getString(), "x1") << "its true kind: an elephant";
    EXPECT_EQ(table->board().getPieceById(231, true)->sprite->getImageName(), "dark_advisor.png");
    EXPECT_TRUE(table->myTurn());

    table->onSelectedItemLayerIdx(5);
    auto* dialog = host.findByType<CU_LayerXinThua>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(host.tap(dialog->getOkButton()));
    ASSERT_TRUE(deliverUntil([this] { return table->resultScreen() != nullptr; }));
    // What was still face down shows: the first face-down dark piece in board order is
    // the advisor's on (3, 9), the first light one on (3, 0).
    EXPECT_EQ(cellOf(401), (std::pair<int, int>{3, 9}));
    EXPECT_EQ(cellOf(482), (std::pair<int, int>{3, 0}));
    // The result stays longer than this wait of 7.2 and is gone by 14.2 in all.
    host.advance(7.2);
    EXPECT_TRUE(table->resultScreen()->isVisible());
    host.advance(7.0);
    EXPECT_EQ(table->resultScreen(), nullptr);
}

// The control layer's chat item opens the shared chat panel over the table; what the player
// sends goes to the room as a public message, and the room's lines, the own ones included,
// come back into the history, the open panel and the sender's bubble.
TYPED_TEST(ChessLoopback, TheChatPanelSendsToTheRoomAndShowsWhatComesBack)
{
    const std::string both = player("An", kLocal) + ", " + player("Bình", kOpponent);
    const std::string scenario = R"({
      "rules": [
        {"on": "client_joinroom", "do": [{"join": "*"}, {"send": "JOIN_ROOM", "data": )" + joinRoom(both, 2) + R"(}]},
        {"on": "test_step", "data": [{"int": 1}], "do": [{"frame": {"k": "publicMsg", "room": 1,
          "sender": {"id": 2, "name": "Bình"}, "message": "chào An", "data": {"userName": "Bình"}}}]}
      ]})";
    // The scene must match the type parameter, because enter() looks for a table of that class in
    // the scene it opens.
    this->enter(scenario, std::is_same_v<TypeParam, CoUpBoard> ? kSceneCoUp : kSceneCoTuong);
    auto* table = this->table;
    auto& host = this->host;
    // Requests such as "test_step" are recorded in the same list, so they are filtered out before
    // messages are counted.
    auto publicOf = [](const std::vector<peer::PeerRequest>& all) {
        std::vector<peer::PeerRequest> out;
        for (const auto& r : all)
            if (r.kind == "publicMsg")
                out.push_back(r);
        return out;
    };
    auto publicMessages = [this, publicOf] { return publicOf(this->peer.requests()); };
    // Demands exactly n messages, so a line sent twice makes the wait fail instead of passing
    // unnoticed.
    auto heard = [this, publicOf](size_t n) {
        return this->peer.waitFor([&](const std::vector<peer::PeerRequest>& all) { return publicOf(all).size() == n; });
    };
    // A closed panel and a panel without a history label both give an empty string, so the
    // searches below fail cleanly instead of following a null pointer.
    auto historyShown = [table]() -> std::string {
        ChatLayer* chat = table->chatPanel();
        platform::TextLabel* label = chat ? chat->getHistoryLabel() : nullptr;
        return label ? label->getString() : "";
    };

    ASSERT_EQ(table->chatPanel(), nullptr);
    ASSERT_TRUE(host.tap(table->controlLayer()->getItem(7)));
    ChatLayer* chat = table->chatPanel();
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(chat->getTag(), 101);
    EXPECT_EQ(chat->getHistoryLabel(), nullptr) << "nothing said yet";

    // Typed and sent: it goes to the table's room, and comes back to the sender too.
    ASSERT_TRUE(host.attach(chat->getField()));
    host.type("xin chào");
    host.detach();
    ASSERT_TRUE(host.tap(chat->getSendButton()));
    EXPECT_EQ(chat->getField()->getString(), "");
    ASSERT_TRUE(heard(1));
    EXPECT_EQ(publicMessages()[0].message, "xin chào");
    // The room id is compared with the room the client joined last, which ties the message to this
    // table.
    EXPECT_EQ(publicMessages()[0].roomId, SFSConnection::mClient->lastJoinedRoom().id);
    ASSERT_TRUE(this->deliverUntil([table] { return table->chatLines().size() == 1; }));
    EXPECT_EQ(table->chatLines()[0], "[An]:xin chào");
    EXPECT_NE(historyShown().find("[An]:xin chào"), std::string::npos);
    EXPECT_NE(table->ownerPanel()->getChildByTag(102), nullptr) << "the own bubble";

    // A ready phrase goes as it is; the opponent's line reaches the open panel and its bubble.
    ASSERT_TRUE(host.tap(chat->getPhraseButton(0)));
    // The phrase must have reached the peer before step(1) asks for the opponent's line. That
    // order puts the phrase second in the history and the opponent's line third, at index 2.
    ASSERT_TRUE(heard(2));
    EXPECT_EQ(publicMessages()[1].message, ChatLayer::kPhrases[0]);
    this->step(1);
    ASSERT_TRUE(this->deliverUntil([table] { return table->chatLines().size() == 3; }));
    EXPECT_EQ(table->chatLines()[2], "[Bình]:chào An");
    EXPECT_NE(historyShown().find("[Bình]:chào An"), std::string::npos);
    EXPECT_NE(table->otherPanel()->getChildByTag(102), nullptr);

    // Closed, the table keeps the history; the next panel opens with all of it.
    ASSERT_TRUE(host.tap(chat->getCloseButton()));
    // A frame passes after the tap so that the closed panel is gone from the scene before it is
    // searched for.
    host.frame();
    EXPECT_EQ(table->chatPanel(), nullptr);
    EXPECT_EQ(host.template findByType<ChatLayer>(), nullptr) << "a closed panel leaves the table";
    ASSERT_TRUE(host.tap(table->controlLayer()->getItem(7)));
    ASSERT_NE(table->chatPanel(), nullptr);
    // The new panel gets its text from the lines the table kept, since no further message was
    // exchanged after the first one closed. The count of 2 at the end confirms that reopening did
    // not send them again.
    const std::string shown = historyShown();
    EXPECT_NE(shown.find("[An]:xin chào"), std::string::npos) << shown;
    EXPECT_NE(shown.find("[Bình]:chào An"), std::string::npos) << shown;
    EXPECT_EQ(publicMessages().size(), 2u) << "opening sends nothing";
}
