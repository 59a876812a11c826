/*
 * Builds the byte payloads of the chess protocol for both table kinds and records what the
 * decoders post for them. The fixtures write fields in wire order through bytesOf(), and
 * messages() gathers them as named samples together with the shorter lengths that still decode.
 * deliver() parses a payload with the response class that Response picks, and a PostLog listening
 * on the shared NoticeBoard stores the resulting posts. The PostLog has to exist before deliver()
 * is called, because a post made earlier does not reach it.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "games/chess/CT_SFSResponse.h"
#include "games/chess/CU_SFSResponse.h"
#include "platform/base/CountedObject.h"
#include "platform/notice/NoticeBoard.h"
#include "platform/room/PayloadBuffer.h"

namespace chess_protocol {

using Bytes = platform::PayloadBuffer::Bytes;

// Hands the writer a new buffer on each call, so one fixture's writes cannot leak into another's.
inline Bytes bytesOf(const std::function<void(platform::PayloadBuffer&)>& write)
{
    platform::PayloadBuffer b;
    write(b);
    return b.bytes();
}

// n must not exceed whole.size(), or the end iterator runs past the data. With n == 0 the result
// is an empty payload, which deliver() still treats as a buffer.
inline Bytes cut(const Bytes& whole, size_t n) { return Bytes(whole.begin(), whole.begin() + static_cast<long>(n)); }

// Chooses the wire layout and the record types at compile time: true means Cờ úp with its
// hidden-piece fields, false means Cờ tướng.
template <class Proto>
constexpr bool kCoUp = Proto::kSnapshotFaceUp;

// --- byte fixtures

struct Player {
    std::string name;
    int32_t userId;
    int32_t timeLeft;
};

inline void writePlayer(platform::PayloadBuffer& b, const Player& p)
{
    b.writeText(p.name);
    b.writeInt(p.userId);
    // Derived from the user id so that a swapped read shows up: user 7 gets account 700.
    b.writeInt(p.userId * 100);  // accountId
    b.writeDouble(1500.5);       // money
    b.writeInt(120);             // exp
    b.writeInt(10);              // played
    b.writeInt(4);               // won
    b.writeBool(false);
    b.writeDouble(75.25);        // tourMoney
    b.writeInt(p.timeLeft);
    b.writeInt(0);               // valueA
}

// "JOIN_ROOM": table 300 s / 30 s / stake 1000, owner 7, then the players, then the board.
inline Bytes joinRoom(const std::vector<Player>& players, int32_t playerCount, const std::string* boardJson)
{
    return bytesOf([&](platform::PayloadBuffer& b) {
        b.writeInt(300);
        b.writeInt(30);
        b.writeInt(1000);
        b.writeBool(true);
        b.writeBool(false);
        b.writeInt(7);  // ownerId
        b.writeInt(0);
        // Taken from the argument and not from players.size(), so a test can announce a negative
        // count or more players than follow.
        b.writeInt(playerCount);
        for (const Player& p : players)
            writePlayer(b, p);
        // Announces the four fields below. A null boardJson ends the message here, while an empty
        // string still counts as a board.
        b.writeBool(boardJson != nullptr);
        if (boardJson) {
            b.writeInt(9);  // turnUserId
            b.writeText(*boardJson);
            b.writeText("a");
            b.writeText("b");
        }
    });
}

inline Bytes joinRoomWithBoard(const std::string& boardJson)
{
    return joinRoom({{"Lan", 7, 280}, {"Minh", 9, 290}}, 2, &boardJson);
}

// "MOVE" of either table, with the capture tail as given: none, flag only, or flag and id.
template <class Proto>
Bytes move(int tail, bool captured = true, int32_t capturedId = 481)
{
    return bytesOf([&](platform::PayloadBuffer& b) {
        b.writeInt(402);
        b.writeInt(0);
        b.writeInt(9);
        b.writeInt(250);
        // The four ints above take 16 bytes. The check flag makes the Cờ tướng head 17 bytes;
        // these three fields add 6 more, so the Cờ úp head is 23.
        if constexpr (kCoUp<Proto>) {
            b.writeBool(false);  // wasOpen
            b.writeBool(true);   // revealed
            b.writeInt(612);     // realId
        }
        b.writeBool(true);  // check
        // The flag adds one byte and the id four, so a full move is 22 bytes for Cờ tướng and 28
        // for Cờ úp.
        if (tail >= 1)
            b.writeBool(captured);
        if (tail >= 2)
            b.writeInt(capturedId);
    });
}

template <class Proto>
Bytes finish(const std::string& hiddenJson = "[321,402]")
{
    return bytesOf([&](platform::PayloadBuffer& b) {
        b.writeText("Lan");
        b.writeDouble(1900);
        b.writeInt(30);
        b.writeText("Thống");
        b.writeDouble(-2000);
        b.writeInt(5);
        b.writeBool(false);
        // A Cờ tướng result ends at the flag above, and hiddenJson is ignored for it.
        if constexpr (kCoUp<Proto>)
            b.writeText(hiddenJson);
    });
}

inline Bytes waitingEntry(const std::string& name, int32_t userId, bool flag)
{
    return bytesOf([&](platform::PayloadBuffer& b) {
        b.writeText(name);
        b.writeDouble(100);
        b.writeInt(userId);
        b.writeInt(userId * 10);
        b.writeInt(-1);  // dropped by the reader
        b.writeBool(flag);
        // The flag decides the entry's length: false is followed by two more ints, true ends the
        // entry.
        if (!flag) {
            b.writeInt(1);
            b.writeInt(2);
        }
    });
}

// One received message in its fullest form: the seed of the fuzz corpus and of the cut sweep.
struct Message {
    std::string seed;              // file name under the corpus folder
    std::string command;
    Bytes payload;
    // Lengths in bytes, without the full size. A length missing here is expected to post nothing.
    std::vector<size_t> wholeAt;   // shorter prefixes that are whole messages of their own
};

template <class Proto>
std::vector<Message> messages()
{
    const std::string board = kCoUp<Proto> ? R"([{"idCo":142,"x":4,"y":0,"o":true},{"idCo":401,"x":0,"y":9,"o":false}])"
                                           : R"([{"idCo":142,"x":4,"y":0},{"idCo":401,"x":0,"y":9}])";
    // The list is entries back to back with no count in front, so it is also whole at 0 bytes and
    // right after the first entry.
    const Bytes waitingA = waitingEntry("Lan", 7, true);
    Bytes waiting = waitingA;
    const Bytes waitingB = waitingEntry("Minh", 9, false);
    waiting.insert(waiting.end(), waitingB.begin(), waitingB.end());
    // Both moves are whole at their bare head. A Cờ úp capture is whole at 24 bytes too, since its
    // id may be absent, while a Cờ tướng one at 18 has the flag set and still lacks the id.
    return {
        {"join_room_board", "JOIN_ROOM", joinRoomWithBoard(board), {}},
        {"join_room_empty", "JOIN_ROOM", joinRoom({}, 0, nullptr), {}},
        {"leave_room", "LEAVE_ROOM", bytesOf([](auto& b) { b.writeInt(9); b.writeBool(true); }), {}},
        {"ready", "READY", {}, {}},
        {"remove_ready", "REMOVE_READY", kCoUp<Proto> ? Bytes{} : Bytes{1}, {}},
        {"start", "START", bytesOf([](auto& b) { b.writeInt(9); }), {}},
        {"move_capture", "MOVE", move<Proto>(2), kCoUp<Proto> ? std::vector<size_t>{23, 24} : std::vector<size_t>{17}},
        {"move_plain", "MOVE", move<Proto>(1, false), kCoUp<Proto> ? std::vector<size_t>{23} : std::vector<size_t>{17}},
        {"error_rs", "error_rs",
         bytesOf([](auto& b) { b.writeBool(false); b.writeText("MOVE"); b.writeText("Nước đi không hợp lệ"); }), {}},
        {"disconnect", "DISCONNECT", bytesOf([](auto& b) { b.writeInt(7); b.writeBool(false); }), {}},
        {"undo", "UNDO", {}, {}},
        {"c_undo_restored", "C_UNDO",
         bytesOf([](auto& b) { b.writeBool(true); b.writeInt(402); b.writeInt(1); b.writeInt(2); b.writeBool(true); b.writeInt(481); }), {}},
        {"c_undo_refused", "C_UNDO", Bytes{0}, {}},
        {"finish", "FINISH", finish<Proto>(), {}},
        {"list_waiting", "client_listWaitingHandlerRs", waiting, {0, waitingA.size()}},
        {"new_config", "requestSetNewConfigRs", bytesOf([](auto& b) { b.writeInt(5000); b.writeInt(600); b.writeInt(60); }), {}},
        {"kick", "KICK_PLAYER_RS", {}, {}},
        {"pingpong", "pingpong", {}, {}},
        {"max_min", "117", bytesOf([](auto& b) { b.writeInt(100000); b.writeInt(10000); }), {}},
        {"timetour", "timetour_rs", bytesOf([](auto& b) { b.writeInt(1); b.writeDouble(3600); }), {}},
    };
}

// --- what the decoders post

inline const std::vector<std::string>& commandNames()
{
    // PostLog listens to these names alone. A command left out here would look as if it had posted
    // nothing.
    static const std::vector<std::string> names = {
        "JOIN_ROOM", "LEAVE_ROOM", "READY", "REMOVE_READY", "START", "MOVE", "error_rs", "DISCONNECT", "UNDO",
        "C_UNDO", "FINISH", "client_listWaitingHandlerRs", "requestSetNewConfigRs", "KICK_PLAYER_RS",
        "pingpong", "117", "timetour_rs"};
    return names;
}

// The record is null for a name posted without data, such as "pingpong".
struct Post {
    std::string name;
    platform::Retained<platform::CountedObject> record;
};

// Watches every name the chess decoders post under, for its own lifetime.
class PostLog {
public:
    PostLog()
    {
        // The callback receives the record but not the name, so each name gets its own observer
        // that carries a copy of it.
        for (const std::string& name : commandNames())
            platform::NoticeBoard::instance().addObserver(this, name, [this, name](platform::CountedObject* record) {
                posts.push_back({name, record});
            });
    }
    // The callbacks point at this log, so they have to be gone before posts is destroyed.
    ~PostLog() { platform::NoticeBoard::instance().removeAllObservers(this); }
    // The board knows this object by its address; a copy would receive no posts.
    PostLog(const PostLog&) = delete;
    PostLog& operator=(const PostLog&) = delete;

    template <class T>
    T* only(const std::string& name) const  // the one record posted, under that name
    {
        // A second post also gives null, so a non-null result proves that the message posted
        // exactly once.
        if (posts.size() != 1 || posts[0].name != name)
            return nullptr;
        // Null as well for a post without a record or with a record of another type. The log keeps
        // its hold on the record until posts is cleared, so finish with the pointer before that.
        return dynamic_cast<T*>(posts[0].record.get());
    }

    std::vector<Post> posts;
};

template <class Proto>
using Response = std::conditional_t<kCoUp<Proto>, CU_SFSResponse, CT_SFSResponse>;

// Parses one message on a fresh buffer; without bytes means no buffer at all.
template <class Proto>
void deliver(const std::string& command, const Bytes* payload)
{
    Response<Proto> response;
    // No buffer and an empty buffer are different messages: "READY" tells the two sides apart by
    // exactly this.
    response.parse(command, payload ? platform::PayloadBuffer::create(*payload) : nullptr);
}

template <class Proto>
void deliver(const std::string& command, const Bytes& payload)
{
    deliver<Proto>(command, &payload);
}

}  // namespace chess_protocol
