/*
 * Checks how the two chess response classes turn received bytes into records, and what they do
 * with short, odd or hostile input. A test builds a payload, passes it to deliver(), and reads the
 * outcome from a PostLog: one post with a typed record, one post without a record, or nothing.
 * Later tests follow the data further, from the decoded snapshot to a board model and from
 * SFSConnection through the current scene to the matching decoder. Posts pile up in the log, so
 * they are cleared between messages wherever one log serves several. The typed suite runs for both
 * Cờ tướng and Cờ úp, with the expected values chosen by kCoUp.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/SceneManager.h"
#include "games/chess/ChangeConfigData.h"
#include "games/chess/ChessBoardModel.h"
#include "games/chess/DataMaxMin.h"
#include "games/chess/DataUndo.h"
#include "games/chess/Error.h"
#include "games/chess/UserLeave.h"
#include "games/chess/UserReady.h"
#include "games/chess/UserStart.h"
#include "net/ListWaitingData.h"
#include "net/SFSConnection.h"
#include "net/TourData.h"
#include "platform/base/DebugLog.h"
#include "platform/testing/TestHost.h"
#include "tests/games/chess/ChessProtocolTesting.h"

using namespace chess_protocol;
using platform::PayloadBuffer;

namespace {

template <class Proto>
class ChessResponse : public ::testing::Test {
protected:
    // Repeats the namespace constant as a member, so a test body can reach it through this-> or
    // TestFixture.
    static constexpr bool kCoUp = chess_protocol::kCoUp<Proto>;
    using Move = typename Proto::MoveData;
    using Finish = typename Proto::FinishData;

    // Declared before the log, so it is destroyed after it: the log first stops observing and lets
    // go of its records, and the host drains them afterwards.
    platform::testing::TestHost host;  // drains the records at the end
    PostLog log;
};

using Twins = ::testing::Types<CoTuongProtocol, CoUpProtocol>;
TYPED_TEST_SUITE(ChessResponse, Twins);

}  // namespace

// --- dispatch

TYPED_TEST(ChessResponse, CommandsWithoutDataPostByWhetherABufferCame)
{
    const bool coUp = this->kCoUp;
    const Bytes none;
    // The twins read "REMOVE_READY" differently. Cờ tướng reads a Bool: 1 is the owner, 2 is
    // false, a missing buffer is false and an empty one posts nothing. Cờ úp looks at the buffer
    // alone: without one it is the owner's side, and with one it is the other's, whatever the
    // bytes say.
    const struct {
        const char* why;
        const char* command;
        std::optional<Bytes> payload;  // nullopt: no buffer
        bool posted;
        bool hasRecord;
        // nullopt skips the check, for commands whose record is not a UserReady or that post none.
        std::optional<bool> ownerSide;
    } cases[] = {
        {"ready with a buffer: the owner's mark", "READY", Bytes{}, true, true, true},
        {"ready without one: the other's", "READY", std::nullopt, true, true, false},
        {"remove ready without a buffer", "REMOVE_READY", std::nullopt, true, true, coUp},
        {"remove ready with Bool 1", "REMOVE_READY", Bytes{1}, true, true, !coUp},
        {"remove ready with Bool 2 is false", "REMOVE_READY", Bytes{2}, true, true, false},
        {"remove ready with an empty buffer", "REMOVE_READY", Bytes{}, coUp, coUp, false},
        {"start without a buffer", "START", std::nullopt, false, false, std::nullopt},
        {"undo request reads nothing", "UNDO", std::nullopt, true, true, std::nullopt},
        {"kick", "KICK_PLAYER_RS", std::nullopt, true, false, std::nullopt},
        {"keep-alive", "pingpong", Bytes{1, 2, 3}, true, false, std::nullopt},
        {"a decoder with nothing to read", "MOVE", std::nullopt, false, false, std::nullopt},
        {"join without a buffer", "JOIN_ROOM", std::nullopt, false, false, std::nullopt},
        {"unknown command", "DRAW", Bytes{1}, false, false, std::nullopt},
        {"commands match exactly", "join_room", Bytes{}, false, false, std::nullopt},
        {"no trailing space either", "READY ", Bytes{}, false, false, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        this->log.posts.clear();
        // An absent payload becomes a null pointer and so no buffer, while Bytes{} still arrives
        // as an empty buffer.
        deliver<TypeParam>(c.command, c.payload ? &*c.payload : nullptr);
        ASSERT_EQ(this->log.posts.size(), c.posted ? 1u : 0u);
        if (!c.posted)
            continue;
        EXPECT_EQ(this->log.posts[0].name, c.command);
        // A post and a record are checked apart, because "KICK_PLAYER_RS" and "pingpong" post
        // their name with a null record.
        EXPECT_EQ(this->log.posts[0].record.get() != nullptr, c.hasRecord);
        if (c.ownerSide) {
            auto* ready = dynamic_cast<UserReady*>(this->log.posts[0].record.get());
            ASSERT_NE(ready, nullptr);
            EXPECT_EQ(ready->ownerSide, *c.ownerSide);
        }
    }
    // The request for a take-back posts an Error record with both texts empty, even when bytes
    // come along, so the stray 1 and 2 must not end up in it.
    this->log.posts.clear();
    deliver<TypeParam>("UNDO", Bytes{1, 2});
    auto* ask = this->log.template only<Error>("UNDO");
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->command, "");
    EXPECT_EQ(ask->message, "");
}

// Every message whole posts once; every shorter prefix posts nothing unless it is
// itself a whole message (the optional tails of "MOVE", entries of the waiting list).
TYPED_TEST(ChessResponse, EveryCutOfEveryMessagePostsNothing)
{
    for (const Message& m : messages<TypeParam>()) {
        SCOPED_TRACE(m.seed);
        this->log.posts.clear();
        // The full message goes first. Without this check, a decoder that posts nothing at all
        // would pass the sweep below.
        deliver<TypeParam>(m.command, m.payload);
        ASSERT_EQ(this->log.posts.size(), 1u);
        EXPECT_EQ(this->log.posts[0].name, m.command);
        // Starts at 0, which is an empty buffer and not a missing one. Messages with an empty
        // payload skip this loop.
        for (size_t n = 0; n < m.payload.size(); ++n) {
            SCOPED_TRACE(n);
            this->log.posts.clear();
            deliver<TypeParam>(m.command, cut(m.payload, n));
            // For the Cờ tướng capture of 22 bytes, n = 17 is the bare head and posts, while 18 to
            // 21 have the flag set but an incomplete id and must not.
            const bool whole = std::find(m.wholeAt.begin(), m.wholeAt.end(), n) != m.wholeAt.end();
            EXPECT_EQ(this->log.posts.size(), whole ? 1u : 0u);
        }
    }
}

// Neighbouring fields of the same type decode without an error even when they are read in the
// wrong order. The samples therefore give such fields different values, and the test compares them
// one by one.
TYPED_TEST(ChessResponse, RecordsKeepTheWireOrder)
{
    auto& log = this->log;
    // Clears the log first, since only() returns null as soon as two posts are stored. This also
    // ends the use of the record pointer taken from the previous message.
    auto take = [&](const std::string& command, const Bytes& payload) {
        log.posts.clear();
        deliver<TypeParam>(command, payload);
    };
    const auto all = messages<TypeParam>();
    // Finds a sample by its seed name. An unknown name is reported as a failure and gives an empty
    // payload, so the test goes on to fail at the record check and does not crash here.
    auto payloadOf = [&](const std::string& seed) {
        for (const Message& m : all)
            if (m.seed == seed)
                return m.payload;
        ADD_FAILURE() << seed;
        return Bytes{};
    };

    take("117", payloadOf("max_min"));
    auto* range = log.template only<DataMaxMin>("117");
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(range->max, 100000) << "the larger bound comes first";
    EXPECT_EQ(range->min, 10000);

    // The bet comes first here, followed by the two times; in "JOIN_ROOM" the times come before
    // the bet. The values 5000, 600 and 60 would expose a reader that used the other order.
    take("requestSetNewConfigRs", payloadOf("new_config"));
    auto* config = log.template only<ChangeConfigData>("requestSetNewConfigRs");
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->bet, 5000);
    EXPECT_EQ(config->totalTime, 600);
    EXPECT_EQ(config->moveTime, 60);

    // Both commands share one layout and one record type. The negative id shows that the int is
    // read as signed.
    for (const char* command : {"LEAVE_ROOM", "DISCONNECT"}) {
        SCOPED_TRACE(command);
        take(command, bytesOf([](PayloadBuffer& b) { b.writeInt(-5); b.writeBool(true); }));
        auto* left = log.template only<UserLeave>(command);
        ASSERT_NE(left, nullptr);
        EXPECT_EQ(left->userId, -5);
        EXPECT_TRUE(left->ownerLeft);
    }

    take("START", payloadOf("start"));
    auto* start = log.template only<UserStart>("START");
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->firstUserId, 9);

    take("error_rs", payloadOf("error_rs"));
    auto* error = log.template only<Error>("error_rs");
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->command, "MOVE");
    EXPECT_EQ(error->message, "Nước đi không hợp lệ");

    take("timetour_rs", payloadOf("timetour"));
    auto* tour = log.template only<TourData>("timetour_rs");
    ASSERT_NE(tour, nullptr);
    EXPECT_EQ(tour->status, 1);
    EXPECT_DOUBLE_EQ(tour->secondsLeft, 3600);

    take("client_listWaitingHandlerRs", payloadOf("list_waiting"));
    auto* waiting = log.template only<ListWaitingData>("client_listWaitingHandlerRs");
    ASSERT_NE(waiting, nullptr);
    // The second entry has its flag false and so carries two more ints, the last of which is
    // valueC = 2. Reading it correctly also proves that the first entry ended where it should and
    // that the int of -1 in front of the flag was skipped.
    ASSERT_EQ(waiting->players.size(), 2u);
    EXPECT_EQ(waiting->players[1]->name, "Minh");
    EXPECT_EQ(waiting->players[1]->serverUserId, 9);
    EXPECT_EQ(waiting->players[1]->valueC, 2);
}

TYPED_TEST(ChessResponse, TakeBackAnswerReadsOnlyWhatItsFlagsAnnounce)
{
    // A Bool is true for the byte 1 alone, so 2 refuses the take-back. After a refusal the rest is
    // not read, which is why a stray tail does no harm; after an acceptance each announced field
    // must be there in full.
    const struct {
        const char* why;
        Bytes payload;
        bool posted;
        bool accepted;
        int32_t pieceId;
        bool restored;
        int32_t restoredId;
    } cases[] = {
        {"refused: one byte", {0}, true, false, 0, false, 0},
        {"refused with a stray tail", {0, 9, 9}, true, false, 0, false, 0},
        {"flag byte 2 is a refusal", {2}, true, false, 0, false, 0},
        {"accepted, nothing taken",
         bytesOf([](PayloadBuffer& b) { b.writeBool(true); b.writeInt(402); b.writeInt(1); b.writeInt(2); b.writeBool(false); }),
         true, true, 402, false, 0},
        {"accepted, a piece restored",
         bytesOf([](PayloadBuffer& b) {
             // The longest form: flag, three ints, flag and id, 1 + 12 + 1 + 4 = 18 bytes. The
             // case that follows stops after 14 of them, with the second flag set, and must post
             // nothing.
             b.writeBool(true); b.writeInt(402); b.writeInt(1); b.writeInt(2); b.writeBool(true); b.writeInt(481);
         }),
         true, true, 402, true, 481},
        {"restored without its id",
         bytesOf([](PayloadBuffer& b) { b.writeBool(true); b.writeInt(402); b.writeInt(1); b.writeInt(2); b.writeBool(true); }),
         false, false, 0, false, 0},
        {"accepted alone", {1}, false, false, 0, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        this->log.posts.clear();
        deliver<TypeParam>("C_UNDO", c.payload);
        auto* undo = this->log.template only<DataUndo>("C_UNDO");
        // Checks both directions: a record where one is expected and none where the message is cut
        // short. The loop then moves on, as there are no fields to compare.
        ASSERT_EQ(undo != nullptr, c.posted);
        if (!undo)
            continue;
        EXPECT_EQ(undo->accepted, c.accepted);
        EXPECT_EQ(undo->pieceId, c.pieceId);
        EXPECT_EQ(undo->restored, c.restored);
        EXPECT_EQ(undo->restoredId, c.restoredId);
    }
}

// --- "MOVE"

TYPED_TEST(ChessResponse, MoveReadsItsCaptureTailOnlyWhileBytesRemain)
{
    // Cờ tướng requires the id once the flag is set; Cờ úp reads it only if bytes remain.
    const size_t head = this->kCoUp ? 23 : 17;
    struct Case {
        const char* why;
        Bytes payload;
        bool posted;
        bool captured;
        int32_t capturedId;
    };
    // One full move serves for the cut cases. The flag sits at index head, so head + 2 bytes hold
    // the flag and one byte of the id, head + 4 hold three, and head + 5 is the whole message.
    const Bytes whole = move<TypeParam>(2);
    Bytes flagTwo = move<TypeParam>(1, false);
    // With tail 1 the capture flag is the last byte, so this changes the flag and nothing else.
    // writeBool() takes a bool, so the value 2 has to be put in by hand.
    flagTwo.back() = 2;
    const std::vector<Case> cases = {
        {"one byte short of the head", cut(whole, head - 1), false, false, 0},
        {"head only", move<TypeParam>(0), true, false, 0},
        {"flag 0", move<TypeParam>(1, false), true, false, 0},
        {"flag 2 reads as no capture", flagTwo, true, false, 0},
        {"flag 0 with a stray id", move<TypeParam>(2, false), true, false, 0},
        {"flag 1 alone", move<TypeParam>(1, true), this->kCoUp, this->kCoUp, 0},
        {"flag 1 and one byte of the id", cut(whole, head + 2), false, false, 0},
        {"flag 1 and three bytes of the id", cut(whole, head + 4), false, false, 0},
        {"flag 1 and the id", whole, true, true, 481},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Added to the trace because the head, and with it the length of each case, differs
        // between the twins.
        SCOPED_TRACE(c.payload.size());
        this->log.posts.clear();
        deliver<TypeParam>("MOVE", c.payload);
        // The record type differs per twin, so a Cờ tướng record posted by the Cờ úp decoder would
        // come back as null here.
        auto* m = this->log.template only<typename TestFixture::Move>("MOVE");
        ASSERT_EQ(m != nullptr, c.posted);
        if (!m)
            continue;
        EXPECT_EQ(m->pieceId, 402);
        EXPECT_EQ(m->x, 0);
        EXPECT_EQ(m->y, 9);
        EXPECT_EQ(m->timeLeft, 250);
        EXPECT_TRUE(m->check);
        // A flag of 0 followed by an id leaves capturedId at 0: the id is not taken over without a
        // capture. Cờ úp with a lone flag of 1 reports a capture with the id 0.
        EXPECT_EQ(m->captured, c.captured);
        EXPECT_EQ(m->capturedId, c.capturedId);
        // These fields lie between timeLeft and check on the wire, so check being true above also
        // shows that they were consumed in full.
        if constexpr (TestFixture::kCoUp) {
            EXPECT_FALSE(m->wasOpen);
            EXPECT_TRUE(m->revealed);
            EXPECT_EQ(m->realId, 612);
        }
    }
}

// --- "FINISH"

TYPED_TEST(ChessResponse, FinishCarriesTheResultAndCoUpItsHiddenPieces)
{
    deliver<TypeParam>("FINISH", finish<TypeParam>());
    auto* result = this->log.template only<typename TestFixture::Finish>("FINISH");
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->winnerName, "Lan");
    EXPECT_DOUBLE_EQ(result->winnerMoney, 1900);
    EXPECT_EQ(result->winnerExp, 30);
    EXPECT_EQ(result->loserName, "Thống");
    EXPECT_DOUBLE_EQ(result->loserMoney, -2000);
    EXPECT_EQ(result->loserExp, 5);
    EXPECT_FALSE(result->draw);
    // The message has no such field; the decoder leaves it false even though a winner is named.
    EXPECT_FALSE(result->iWon);
    if constexpr (TestFixture::kCoUp) {
        EXPECT_EQ(result->hiddenIds, (std::vector<int32_t>{321, 402}));
    }
}

TEST(CoUpFinish, HiddenIdsTakeOnlyIntegers)
{
    platform::testing::TestHost host;
    // Whole numbers that fit in 32 bits are kept in their order, and other elements are skipped
    // one at a time. In the mixed list the nested [402] is not opened, 4294967296 is 2^32 and does
    // not fit, and the later plain 402 stays, which gives 321, -7, 402. A text that does not
    // parse, or whose top level is not an array, gives an empty list.
    const struct {
        const char* json;
        std::vector<int32_t> ids;
    } cases[] = {
        {"[321,402]", {321, 402}},
        {"[]", {}},
        {"[1.5]", {}},
        {R"(["a"])", {}},
        {"[321,null,true,{},[402],-7,4294967296,402]", {321, -7, 402}},
        {R"({"ids":[321]})", {}},
        {"321", {}},
        {"[321,", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // A new log for each case, so only() sees exactly one post without any clearing.
        PostLog log;
        platform::LogCapture capture;
        deliver<CoUpProtocol>("FINISH", finish<CoUpProtocol>(c.json));
        auto* result = log.only<CU_DataFinish>("FINISH");
        ASSERT_NE(result, nullptr) << "a bad list still ends the game";
        // The raw text is kept as received even when no id could be taken from it.
        EXPECT_EQ(result->hiddenJson, c.json);
        EXPECT_EQ(result->hiddenIds, c.ids);
    }
    // Builds 101 entries, the last one added without a comma to keep the JSON valid. The decoder
    // stops at 32, and since the ids are all equal, this also shows that duplicates are not
    // merged.
    std::string many = "[";
    for (int i = 0; i < 100; ++i)
        many += "401,";
    many += "401]";
    PostLog log;
    deliver<CoUpProtocol>("FINISH", finish<CoUpProtocol>(many));
    ASSERT_NE(log.only<CU_DataFinish>("FINISH"), nullptr);
    EXPECT_EQ(log.only<CU_DataFinish>("FINISH")->hiddenIds.size(), 32u);
}

// --- "JOIN_ROOM"

TYPED_TEST(ChessResponse, JoinRoomReadsTheTableItsPlayersAndTheirOwner)
{
    const std::string board = "[]";
    // The fixture names user 7 as the owner, so the owner is placed second here: a decoder that
    // took the first player would fail. The board text is an empty array, which still counts as
    // having a board.
    deliver<TypeParam>("JOIN_ROOM", joinRoom({{"Lan", 5, 280}, {"Minh", 7, 290}, {"Hà", 8, 0}}, 3, &board));
    auto* room = this->log.template only<JoinRoomData>("JOIN_ROOM");
    ASSERT_NE(room, nullptr);
    ASSERT_NE(room->info.get(), nullptr);
    EXPECT_EQ(room->info->totalTime, 300);
    EXPECT_EQ(room->info->moveTime, 30);
    // The header is 300, 30, 1000 on the wire, so the bet is the third int, after the two times.
    EXPECT_EQ(room->info->bet, 1000);
    EXPECT_TRUE(room->info->flagA);
    EXPECT_EQ(room->ownerId, 7);
    EXPECT_EQ(room->playerCount, 3);
    ASSERT_EQ(room->players.size(), 3u);
    EXPECT_EQ(room->players[0]->name, "Lan");
    EXPECT_EQ(room->players[2]->name, "Hà");
    // 7 * 100 from the fixture; it follows the user id directly, so a shift by one int would show
    // here.
    EXPECT_EQ(room->players[1]->accountId, 700);
    EXPECT_DOUBLE_EQ(room->players[1]->money, 1500.5);
    EXPECT_EQ(room->players[1]->exp, 120);
    EXPECT_EQ(room->players[1]->played, 10);
    EXPECT_EQ(room->players[1]->won, 4);
    EXPECT_DOUBLE_EQ(room->players[1]->tourMoney, 75.25);
    EXPECT_EQ(room->players[1]->timeLeft, 290);
    // Whether a player is the owner is not sent with the player. It comes from comparing the
    // player's id with ownerId, which among 5, 7 and 8 marks just the second.
    EXPECT_FALSE(room->players[0]->isOwner);
    EXPECT_TRUE(room->players[1]->isOwner);
    EXPECT_FALSE(room->players[2]->isOwner);
    EXPECT_TRUE(room->hasBoard);
    ASSERT_NE(room->snapshot.get(), nullptr);
    // Written by the fixture as a fixed 9. No such player was sent, and the decoder passes the
    // value on without checking it against the list.
    EXPECT_EQ(room->snapshot->turnUserId, 9);
    EXPECT_EQ(room->snapshot->textA, "a");
    EXPECT_EQ(room->snapshot->textB, "b");
    EXPECT_TRUE(room->pieces.empty()) << "an empty board text: every piece captured";
}

TYPED_TEST(ChessResponse, JoinRoomPlayerCountsAreBoundByTheBytes)
{
    // The announced count is not trusted for more than the bytes can back. Zero and negative
    // counts read no player and go on to the board flag, while a count of 2 with one player sent
    // runs out of data during the second, and the whole message is dropped. INT32_MAX has to end
    // the same way, by running out after the first.
    const struct {
        const char* why;
        Bytes payload;
        bool posted;
        size_t players;
    } cases[] = {
        {"no players, no board", joinRoom({}, 0, nullptr), true, 0},
        {"a negative count reads none", joinRoom({}, -1, nullptr), true, 0},
        {"the lowest count", joinRoom({}, INT32_MIN, nullptr), true, 0},
        {"nobody is the owner", joinRoom({{"Lan", 5, 0}}, 1, nullptr), true, 1},
        {"more players announced than sent", joinRoom({{"Lan", 5, 0}}, 2, nullptr), false, 0},
        {"a huge count over a short buffer", joinRoom({{"Lan", 5, 0}}, INT32_MAX, nullptr), false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        this->log.posts.clear();
        deliver<TypeParam>("JOIN_ROOM", c.payload);
        auto* room = this->log.template only<JoinRoomData>("JOIN_ROOM");
        ASSERT_EQ(room != nullptr, c.posted);
        if (!room)
            continue;
        // Compared with what was really sent, which for a negative count is 0 and not the
        // announced number.
        EXPECT_EQ(room->players.size(), c.players);
        // The one player present is user 5 while the owner is 7, so no player may be marked.
        for (const SFSUserData* p : room->players)
            EXPECT_FALSE(p->isOwner);
        EXPECT_FALSE(room->hasBoard);
        // Without a board the snapshot is absent altogether, not an object with empty fields.
        EXPECT_EQ(room->snapshot.get(), nullptr);
        EXPECT_TRUE(room->pieces.empty());
    }
}

// Board texts are outside input: every shape they can go wrong in leaves the message
// standing with only the well-formed elements.
TYPED_TEST(ChessResponse, BoardTextKeepsOnlyWellTypedElements)
{
    // A plain copy of a decoded piece, so that expected and received lists can be compared as
    // whole vectors, with order and count included.
    struct Piece {
        int32_t id;
        int32_t x;
        int32_t y;
        bool open;
        bool operator==(const Piece&) const = default;
    };
    const bool coUp = this->kCoUp;
    // Each row breaks one thing. A wrongly typed id or cell drops its element, while a missing key
    // reads as 0, or as face down for "o". The id 4294967438 is 2^32 + 142, so cutting it to 32
    // bits would turn it into the valid piece 142. Values of the right type but out of range pass
    // through, since the board model is the one to refuse them.
    const struct {
        const char* why;
        std::string json;
        std::vector<Piece> tuong;  // what Cờ tướng keeps
        std::vector<Piece> up;     // what Cờ úp keeps
    } cases[] = {
        {"empty array", "[]", {}, {}},
        {"does not parse", "[{\"idCo\":142,", {}, {}},
        {"empty text", "", {}, {}},
        {"an object, not an array", R"({"idCo":142,"x":4,"y":0})", {}, {}},
        {"a number", "142", {}, {}},
        {"trailing garbage", R"([{"idCo":142,"x":4,"y":0}] x)", {}, {}},
        {"whole", R"([{"idCo":142,"x":4,"y":0,"o":true},{"idCo":401,"x":0,"y":9,"o":false}])",
         {{142, 4, 0, false}, {401, 0, 9, false}}, {{142, 4, 0, true}, {401, 0, 9, false}}},
        {"elements that are not objects", R"([142, "x", null, [1,2], true, {"idCo":401,"x":0,"y":9}])",
         {{401, 0, 9, false}}, {{401, 0, 9, false}}},
        {"id as text", R"([{"idCo":"142","x":4,"y":0}])", {}, {}},
        {"id as a fraction", R"([{"idCo":142.5,"x":4,"y":0}])", {}, {}},
        {"id as a whole-valued float", R"([{"idCo":142.0,"x":4,"y":0}])", {}, {}},
        {"id past 32 bits", R"([{"idCo":4294967438,"x":4,"y":0}])", {}, {}},
        {"cell as bool", R"([{"idCo":142,"x":true,"y":0}])", {}, {}},
        {"cell as object", R"([{"idCo":142,"x":4,"y":{}}])", {}, {}},
        {"missing keys read 0", R"([{"y":3},{"idCo":401}])", {{0, 0, 3, false}, {401, 0, 0, false}},
         {{0, 0, 3, false}, {401, 0, 0, false}}},
        {"face flag missing: face down", R"([{"idCo":401,"x":0,"y":9}])", {{401, 0, 9, false}}, {{401, 0, 9, false}}},
        {"face flag as a number: Cờ úp cannot tell", R"([{"idCo":401,"x":0,"y":9,"o":1}])", {{401, 0, 9, false}}, {}},
        {"face flag as text", R"([{"idCo":401,"x":0,"y":9,"o":"true"}])", {{401, 0, 9, false}}, {}},
        {"off-board and unknown values are the board's to refuse", R"([{"idCo":999,"x":-1,"y":10}])",
         {{999, -1, 10, false}}, {{999, -1, 10, false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        this->log.posts.clear();
        deliver<TypeParam>("JOIN_ROOM", joinRoomWithBoard(c.json));
        auto* room = this->log.template only<JoinRoomData>("JOIN_ROOM");
        ASSERT_NE(room, nullptr) << "a bad board text still seats the player";
        EXPECT_TRUE(room->hasBoard);
        // The text is kept unchanged, whatever could be decoded from it.
        EXPECT_EQ(room->snapshot->boardJson, c.json);
        std::vector<Piece> got;
        // For Cờ tướng open stays false even where the text says "o":true, because that decoder
        // does not read the flag. That is also why a wrongly typed "o" costs an element for Cờ úp
        // and not for Cờ tướng.
        for (const DataPieceSpector* p : room->pieces)
            got.push_back({p->idCo, p->x, p->y, p->open});
        EXPECT_EQ(got, coUp ? c.up : c.tuong);
    }
}

TYPED_TEST(ChessResponse, HostileBoardTextsAreBounded)
{
    // A thousand valid elements and a final {} that closes the list without a trailing comma. Both
    // decoders must stop at 32 pieces.
    std::string many = "[";
    for (int i = 0; i < 1000; ++i)
        many += R"({"idCo":701,"x":0,"y":0},)";
    many += "{}]";
    // 15000 brackets each way form valid JSON that would overwhelm a parser recursing without a
    // limit. The variant below has the same length but is not closed, so it tests the depth before
    // any closing bracket is reached.
    const std::string deepClosed = std::string(15000, '[') + std::string(15000, ']');
    const std::string deepOpen = std::string(30000, '[');
    // One array element whose "o" holds 5000 nested objects. Cờ tướng ignores the key and keeps
    // the element with its id and cell read as 0; Cờ úp finds an object where it needs a bool and
    // drops it.
    const std::string deepObjects = [] {
        std::string s = "[";
        for (int i = 0; i < 5000; ++i)
            s += R"({"o":)";
        return s + "1" + std::string(5000, '}') + "]";
    }();
    const struct {
        const char* why;
        // A reference, so the long texts are not copied into the table; the strings above must
        // outlive it.
        const std::string& json;
        size_t tuong;
        size_t up;
    } cases[] = {
        {"more than a board holds", many, 32, 32},
        {"deep nesting, closed", deepClosed, 0, 0},
        {"deep nesting, never closed", deepOpen, 0, 0},
        {"deep objects under the face flag, which only Cờ úp reads", deepObjects, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        this->log.posts.clear();
        platform::LogCapture capture;
        deliver<TypeParam>("JOIN_ROOM", joinRoomWithBoard(c.json));
        auto* room = this->log.template only<JoinRoomData>("JOIN_ROOM");
        ASSERT_NE(room, nullptr);
        EXPECT_EQ(room->pieces.size(), this->kCoUp ? c.up : c.tuong);
        // The texts are thousands of characters long, so a log line below 400 cannot contain one
        // in full.
        for (const std::string& line : capture.lines())
            EXPECT_LT(line.size(), 400u) << "a hostile text is not logged whole";
    }
}

// The decoded snapshot is what the table hands the board, which refuses what it cannot place.
TYPED_TEST(ChessResponse, SnapshotPlacesTheValidPiecesOnTheBoard)
{
    // Seven elements, of which three can be placed: 142, 401 and 232. The id "482" is text and is
    // already dropped by the decoder; the board then refuses 999 as unknown, 612 because x = 9 is
    // off the board, and 611 because 401, listed earlier, already holds (0, 9).
    const std::string json = R"([{"idCo":142,"x":4,"y":0,"o":true},{"idCo":401,"x":0,"y":9,"o":false},)"
                             R"({"idCo":999,"x":1,"y":1},{"idCo":612,"x":9,"y":0},{"idCo":"482","x":8,"y":9},)"
                             R"({"idCo":611,"x":0,"y":9},{"idCo":232,"x":4,"y":1,"o":true}])";
    deliver<TypeParam>("JOIN_ROOM", joinRoomWithBoard(json));
    auto* room = this->log.template only<JoinRoomData>("JOIN_ROOM");
    ASSERT_NE(room, nullptr);
    using Board = std::conditional_t<TestFixture::kCoUp, CoUpBoardModel, CoTuongBoardModel>;
    auto board = std::make_unique<Board>();
    // The return value counts the pieces placed, not the elements in the list.
    EXPECT_EQ(room->placeSnapshot(*board, 0), 3) << "unknown id, off-board cell, id as text, taken cell refused";
    ASSERT_NE(board->getPieceAt(4, 0), nullptr);
    EXPECT_EQ(board->getPieceAt(4, 0)->id, 142);
    EXPECT_EQ(board->getPieceAt(0, 9)->id, 401);
    EXPECT_EQ(board->getPieceAt(4, 1)->id, 232);
    // The refused elements leave their cells empty: (1, 1) was asked for by the unknown id and (8,
    // 9) by the id given as text.
    EXPECT_EQ(board->getPieceAt(1, 1), nullptr);
    EXPECT_EQ(board->getPieceAt(8, 9), nullptr);
    if constexpr (TestFixture::kCoUp) {
        // The face flag reaches the board from the text: 401 was sent with "o":false and 232 with
        // "o":true.
        EXPECT_FALSE(board->getPieceAt(0, 9)->open);
        EXPECT_TRUE(board->getPieceAt(4, 1)->open);
    } else {
        // 611 was in the list but its cell was taken, so it ends up captured just like a piece
        // that was not mentioned.
        EXPECT_TRUE(board->getPieceById(611)->eaten) << "unlisted pieces are captured";
    }

    this->log.posts.clear();
    deliver<TypeParam>("JOIN_ROOM", joinRoom({}, 0, nullptr));
    auto* idle = this->log.template only<JoinRoomData>("JOIN_ROOM");
    ASSERT_NE(idle, nullptr);
    // The board still holds the pieces from the first message. Placing a room without a snapshot
    // returns 0 and must not clear them.
    EXPECT_EQ(idle->placeSnapshot(*board, 0), 0);
    EXPECT_EQ(board->getPieceAt(4, 0)->id, 142) << "no game running: the board is left alone";
}

// --- the session's routing

TEST(ChessRouting, EachChessSceneReachesItsOwnTwin)
{
    platform::testing::TestHost host;
    PostLog log;
    // Goes in through the connection, as a server message would, with the payload wrapped as the
    // buffer under the data key. The scene set at that moment decides which decoder gets it.
    auto respond = [](const Bytes& payload) {
        auto params = platform::ParamObject::create();
        params->putBuffer(platform::ParamObject::kData, PayloadBuffer::create(payload));
        Singleton<SFSConnection>::getInstance()->OnExtensionResponse("MOVE", params);
    };
    // Both layouts are sent to every scene. In scene 22 the 17-byte move is shorter than the
    // 23-byte head and gives no record. In scene 21 the longer one cannot come out as a
    // CU_DataMove, since that twin posts a DataMove.
    const struct {
        int scene;
        bool coTuongMove;  // the 17-byte move decodes
        bool coUpMove;     // the 23-byte move decodes as a Cờ úp one
    } cases[] = {{21, true, false}, {22, false, true}, {6, false, false}};  // the lobby posts "MOVE" with no record
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        // Set before respond(), because the routing depends on the current scene.
        Singleton<SceneManager>::getInstance()->m_iCurrentScene = c.scene;
        log.posts.clear();
        respond(move<CoTuongProtocol>(0));
        // only() checks the record's type as well as the count, so a move decoded by the wrong
        // twin counts as not received.
        EXPECT_EQ(log.only<DataMove>("MOVE") != nullptr, c.coTuongMove);
        log.posts.clear();
        respond(move<CoUpProtocol>(0));
        EXPECT_EQ(log.only<CU_DataMove>("MOVE") != nullptr, c.coUpMove);
    }
    // The scene manager is a singleton and outlives this test, so the last scene of the loop must
    // not stay set for the tests that follow.
    Singleton<SceneManager>::getInstance()->m_iCurrentScene = 0;
}
