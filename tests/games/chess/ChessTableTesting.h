/*
 * Runs a chess table scene in a test with no server: free functions build the payloads a server
 * would send, and a fixture hands them to the protocol of the game under test and looks at the
 * scene that results. A payload carries no field names, so the order of the write calls in each
 * builder is the format itself. The fixture's template argument picks the table class, the
 * protocol, the scene id and the extra fields of Cờ úp. What the table sends back is gathered in
 * `sent`, which startGame empties, so a test that starts a game sees just the requests made after
 * it.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/GVariables.h"
#include "core/SceneId.h"
#include "core/SceneManager.h"
#include "core/Singleton.h"
#include "games/chess/CT_AlertPopup.h"
#include "games/chess/ChessConst.h"
#include "games/chess/CoTuongBoard.h"
#include "games/chess/CoUpBoard.h"
#include "net/SFSConnection.h"
#include "net/SFSPingPong.h"
#include "platform/host/Screen.h"
#include "platform/notice/NoticeBoard.h"
#include "platform/room/ParamObject.h"
#include "platform/testing/TestHost.h"
#include "platform/view/PushButton.h"
#include "platform/view/TextLabel.h"
#include "tests/games/chess/ChessBoardTesting.h"
#include "tests/games/chess/ChessProtocolTesting.h"
#include "tests/games/chess/ChessSceneTesting.h"

namespace chess_table {

using Bytes = platform::PayloadBuffer::Bytes;
using chess_protocol::bytesOf;

template <class Table>
constexpr bool kCoUp = std::is_same_v<Table, CoUpBoard>;

template <class Table>
using ProtoOf = std::conditional_t<kCoUp<Table>, CoUpProtocol, CoTuongProtocol>;

// Where a piece stands on the screen's cells; (-1, -1) once taken or not drawn. On Cờ úp,
// `open` picks the piece by its face-up id.
template <class Table>
std::pair<int, int> cellOf(Table* table, int32_t id, bool open = true)
{
    typename Table::Piece* p = nullptr;
    if constexpr (kCoUp<Table>)
        p = table->board().getPieceById(id, open);
    else
        p = table->board().getPieceById(id);
    (void)open;
    // A taken piece may still be found by id, so the eaten flag is tested before its location is
    // trusted.
    if (!p || p->eaten || !p->display)
        return {-1, -1};
    return {p->display->location.x, p->display->location.y};
}

constexpr int32_t kOwner = 7;   // the table owner's user id, light
constexpr int32_t kOther = 9;   // the second player, dark
constexpr int32_t kWatcher = 12;

struct Seat {
    std::string name;
    int32_t userId;
    int32_t timeLeft = 0;
    double money = 50000;
    int32_t exp = 120;
};

inline const Seat kLan{"Lan", kOwner};
inline const Seat kMinh{"Minh", kOther};

// "JOIN_ROOM" of a table of totalTime / moveTime / bet, owned by ownerId; a board text
// makes it a running game with turnUserId to move.
inline Bytes joinRoom(const std::vector<Seat>& seats, const std::string* board = nullptr, int32_t turnUserId = kOwner,
                      int32_t totalTime = 300, int32_t moveTime = 30, int32_t bet = 1000, int32_t ownerId = kOwner,
                      int32_t playerCount = -1)
{
    return bytesOf([&](platform::PayloadBuffer& b) {
        b.writeInt(totalTime);
        b.writeInt(moveTime);
        b.writeInt(bet);
        b.writeBool(false);
        b.writeBool(false);
        b.writeInt(ownerId);
        b.writeInt(0);
        // A negative playerCount means the real number of seats, so {kLan, kMinh} writes 2.
        // Another value lets a test announce a count that differs from the entries that follow.
        b.writeInt(playerCount < 0 ? static_cast<int32_t>(seats.size()) : playerCount);
        for (const Seat& s : seats) {
            b.writeText(s.name);
            b.writeInt(s.userId);
            // Gives each seat a second number that differs from its user id: 700 for kLan, 900 for
            // kMinh.
            b.writeInt(s.userId * 100);
            b.writeDouble(s.money);
            b.writeInt(s.exp);
            b.writeInt(10);
            b.writeInt(4);
            b.writeBool(false);
            b.writeDouble(75);
            b.writeInt(s.timeLeft);
            b.writeInt(0);
        }
        // The flag is written for every table, but the turn, the board text and the two further
        // texts follow only when it is true.
        b.writeBool(board != nullptr);
        if (board) {
            b.writeInt(turnUserId);
            b.writeText(*board);
            b.writeText("");
            b.writeText("");
        }
    });
}

struct Placed {
    int32_t id;
    int x, y;
};

// Every piece on its start cell (face down on Cờ úp but the generals), with moved pieces
// elsewhere and the taken ones left out.
template <class Table>
std::string snapshotText(const std::vector<Placed>& moved, const std::vector<int32_t>& taken, int zone = 1)
{
    std::string out = "[";
    for (int32_t id : ChessConst::boardOrder()) {
        if (std::find(taken.begin(), taken.end(), id) != taken.end())
            continue;
        // The zone matters to Cờ tướng alone; on Cờ úp the second argument is false whatever zone
        // is passed.
        Location at = ChessConst::startCell(id, zone == ChessConst::kVipZone && !kCoUp<Table>);
        // The two generals start face up. A piece listed in `moved` is turned up too, since a
        // face-down piece shows its face once it has moved.
        bool open = id == 141 || id == 142;
        for (const Placed& m : moved)
            if (m.id == id) {
                at = {m.x, m.y};
                open = true;
            }
        // Looks at the text so far and not at the loop's position, so no stray comma appears when
        // the first ids are among the taken. With {512, 4, 6} moved, the entry reads
        // {"idCo":512,"x":4,"y":6}, plus "o":true on Cờ úp.
        if (out.size() > 1)
            out += ",";
        out += "{\"idCo\":" + std::to_string(id) + ",\"x\":" + std::to_string(at.x) + ",\"y\":" + std::to_string(at.y);
        if constexpr (kCoUp<Table>)
            out += std::string(",\"o\":") + (open ? "true" : "false");
        out += "}";
    }
    return out + "]";
}

// An echoed "MOVE". Cờ úp: wasOpen names the mover, revealAs > 0 turns it up as that id.
template <class Table>
Bytes moveEcho(int32_t id, int32_t x, int32_t y, int32_t timeLeft = 290, int32_t capturedId = 0, bool check = false,
               bool wasOpen = true, int32_t revealAs = 0)
{
    return bytesOf([&](platform::PayloadBuffer& b) {
        b.writeInt(id);
        b.writeInt(x);
        b.writeInt(y);
        b.writeInt(timeLeft);
        // Three fields sit between the time and the check flag on Cờ úp only. For example (512, 1,
        // 9, 598, 321, false, false, 402) writes 512, 1, 9, 598, then false, true, 402, then false
        // for check, then true and 321 for the capture.
        if constexpr (kCoUp<Table>) {
            b.writeBool(wasOpen);
            b.writeBool(revealAs > 0);
            b.writeInt(revealAs);
        }
        b.writeBool(check);
        // Without a capture the payload ends after the check flag; no false is written in its
        // place.
        if (capturedId != 0) {
            b.writeBool(true);
            b.writeInt(capturedId);
        }
    });
}

inline Bytes undoAnswer(bool accepted, int32_t pieceId = 0, int32_t restoredId = 0)
{
    return bytesOf([&](platform::PayloadBuffer& b) {
        b.writeBool(accepted);
        // A refusal is the single false. This return leaves the lambda only, and bytesOf still
        // yields the bytes written so far.
        if (!accepted)
            return;
        b.writeInt(pieceId);
        b.writeInt(0);
        b.writeInt(0);
        b.writeBool(restoredId != 0);
        if (restoredId != 0)
            b.writeInt(restoredId);
    });
}

template <class Table>
Bytes finish(const std::string& winner, double winnerMoney, const std::string& loser, double loserMoney,
             bool draw = false, const std::string& hidden = "[]")
{
    return bytesOf([&](platform::PayloadBuffer& b) {
        b.writeText(winner);
        b.writeDouble(winnerMoney);
        b.writeInt(30);
        b.writeText(loser);
        b.writeDouble(loserMoney);
        b.writeInt(5);
        b.writeBool(draw);
        if constexpr (kCoUp<Table>)
            b.writeText(hidden);
    });
}

inline Bytes intOf(int32_t value)
{
    return bytesOf([&](platform::PayloadBuffer& b) { b.writeInt(value); });
}

inline Bytes errorOf(const std::string& command, const std::string& message)
{
    return bytesOf([&](platform::PayloadBuffer& b) {
        b.writeBool(false);
        b.writeText(command);
        b.writeText(message);
    });
}

// One caught request. hasData tells a request sent without a payload from one whose payload is
// empty, as `data` is empty in both cases.
struct Sent {
    std::string command;
    bool hasData;
    Bytes data;
};

// A running table scene of either game on a headless host, with every request it sends
// caught instead of going out, and the lobby replaced by an empty screen.
template <class Table>
class TableFixture : public ::testing::Test {
protected:
    explicit TableFixture(platform::Extent2 frame = {960, 640}) : host(frame) {}

    // Solid pictures of known sizes, so that scales and positions show in the numbers.
    virtual void addPictures()
    {
        chess_scene::addPiecePictures();
        chess_scene::addImage("banco.jpg", 500, 620);
        chess_scene::addImage("suggest.png", 40, 40);
        chess_scene::addImage("suggest_eat.png", 40, 40);
        chess_scene::addImage("movie_select.png", 40, 40);
    }

    void SetUp() override
    {
        // Called from SetUp and not from the constructor, so that a derived fixture's override is
        // the one that runs.
        addPictures();
        // These globals are set before Table::create, so the scene finds them in place from its
        // first line on.
        GVariables::m_iSfsId = kOwner;
        GVariables::m_iCurrentZone = 1;
        GVariables::m_sCurrentTable = "ct_5Bàn vui";
        GVariables::m_bBackRoom = false;
        GVariables::selfInfo->money = 100000;
        GVariables::selfInfo->name = "Lan";
        SFSConnection::mClient.reset();
        SFSPingPong::getInstance()->removePingPongListener();  // its count outlives a test
        SFSConnection::setRequestTap([this](const std::string& command, const platform::ParamObject::Ptr& params) {
            auto data = params ? params->getBuffer(platform::ParamObject::kData) : nullptr;
            sent.push_back({command, data != nullptr, data ? data->bytes() : Bytes{}});
        });
        SceneManager::overrideFactory(kSceneLobby, [] { return platform::Screen::create(); });
        SceneManager::overrideFactory(kSceneLogin, [] { return platform::Screen::create(); });
        Singleton<SceneManager>::getInstance()->m_iCurrentScene = kCoUp<Table> ? kSceneCoUp : kSceneCoTuong;
        table = Table::create();
        // A fatal failure here makes GoogleTest skip the test body, which is why the tests use
        // `table` without checking it. TearDown still runs.
        ASSERT_NE(table, nullptr);
        host.runScreen(table);
        host.frame();
    }

    void TearDown() override
    {
        // The tap holds `this`, and `sent` is destroyed before `host`. Clearing it here keeps a
        // late request from writing into a fixture that is going away.
        SFSConnection::setRequestTap(nullptr);
        SFSPingPong::getInstance()->removePingPongListener();
        SceneManager::overrideFactory(kSceneLobby, nullptr);
        SceneManager::overrideFactory(kSceneLogin, nullptr);
        Singleton<SceneManager>::getInstance()->m_iCurrentScene = 0;
        GVariables::m_iCurrentZone = 0;
        GVariables::m_sCurrentTable.clear();
    }

    void deliver(const std::string& command, const Bytes& payload)
    {
        chess_protocol::deliver<ProtoOf<Table>>(command, payload);
    }
    // Passes a null payload, which is not the same call as deliver with empty Bytes.
    void deliverBare(const std::string& command) { chess_protocol::deliver<ProtoOf<Table>>(command, nullptr); }

    // Two players seated and a game started, the local player owning the table unless told.
    void startGame(int32_t localId = kOwner, int32_t firstUserId = kOwner)
    {
        // Must come before the join, which is handled under this id. The seats and the table's
        // owner stay the same, so kOther makes the local player the guest.
        GVariables::m_iSfsId = localId;
        deliver("JOIN_ROOM", joinRoom({kLan, kMinh}));
        deliver("START", intOf(firstUserId));
        host.frame();
        sent.clear();
    }

    std::vector<Sent> requests(const std::string& command) const
    {
        // Returns copies in the order sent and leaves `sent` as it was, so asking twice gives the
        // same answer.
        std::vector<Sent> out;
        for (const Sent& s : sent)
            if (s.command == command)
                out.push_back(s);
        return out;
    }

    auto* piece(int32_t id) { return table->board().getPieceById(id); }
    bool tapPiece(int32_t id)
    {
        // True means only that a tap was made at the sprite's centre, not that the table accepted
        // it.
        auto* p = piece(id);
        if (!p || !p->sprite)
            return false;
        host.tapAt(p->sprite->getWorldCenter());
        return true;
    }
    void tapCell(int x, int y)
    {
        const Display* d = table->board().getDisplay(x, y);
        // A failure here leaves tapCell alone; the calling test goes on, already marked as failed.
        ASSERT_NE(d, nullptr);
        // Drops the fraction, so a cell at 123.7 is tapped at 123.
        host.tapAt({std::trunc(d->x), std::trunc(d->y)});
    }
    // Hides the free cellOf inside the fixture and its tests. It has no `open` argument; to choose
    // the face-up lookup, call chess_table::cellOf with the table.
    std::pair<int, int> cellOf(int32_t id)
    {
        auto* p = piece(id);
        if (!p || !p->display || p->eaten)
            return {-1, -1};
        return {p->display->location.x, p->display->location.y};
    }
    template <class T>
    T* popup() const
    {
        return host.findByType<T>();
    }
    bool shows(const std::string& text) const
    {
        // An element that exists but is hidden, itself or through a parent, does not count as
        // shown.
        platform::ViewElement* e = host.findByText(text);
        return e && e->isVisibleInTree();
    }
    bool tapButton(platform::PushButton* button)
    {
        return button && host.tap(button);
    }

    platform::testing::TestHost host;
    Table* table = nullptr;
    std::vector<Sent> sent;
};

}  // namespace chess_table
