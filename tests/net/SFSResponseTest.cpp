/*
 * Drives the response decoder with hand-built message bytes and checks what it posts on the notice
 * board or writes into GVariables. A test builds bytes with bytesOf, often through tableListHead
 * and tableUpdate, and passes them to decode, which listens for the command, runs parse and hands
 * back a Posted. The decoder, the notice board, the release pool and GVariables are shared by the
 * whole process, so SetUp and TearDown put the state the tests touch back to known values.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/GVariables.h"
#include "core/Singleton.h"
#include "net/DataListHistoryPlayer.h"
#include "net/DataListRankPlayer.h"
#include "net/SFSListRoomData.h"
#include "net/SFSLobbyInfoData.h"
#include "net/SFSResponse.h"
#include "net/SFSTableData.h"
#include "net/TourData.h"
#include "platform/base/DebugLog.h"
#include "platform/base/ReleasePool.h"
#include "platform/notice/NoticeBoard.h"

using platform::CountedObject;
using platform::PayloadBuffer;
using platform::Retained;

namespace {

using Bytes = PayloadBuffer::Bytes;

// Returns the bytes by value, so a test can cut or reuse them after the buffer is gone. Tests
// count on the layout: an int takes 4 bytes, a short 2, a bool 1, a double 8, and a text a 2-byte
// length plus its bytes, so "T" takes 3.
Bytes bytesOf(const std::function<void(PayloadBuffer&)>& write)
{
    PayloadBuffer b;
    write(b);
    return b.bytes();
}

// Writes the part of a table list that comes before the updates. The list may end right here;
// otherwise an update count, one more int and the updates follow. The order of the writes is the
// wire format, so a moved line shifts the fields after it.
void tableListHead(PayloadBuffer& b, int16_t numbered, const std::string& prefix)
{
    b.writeInt(0);
    b.writeShort(numbered);
    b.writeText(prefix);
    b.writeInt(500);      // bet
    b.writeBool(true);    // jackpot
    b.writeShort(9);      // header value
    b.writeText("from the server");
}

// Appends one update of 26 bytes. The index counts tables from 1, and an index past the numbered
// tables adds one named from the prefix and the index. The caller must have written the update
// count and the int after it.
void tableUpdate(PayloadBuffer& b, int32_t index, int32_t bet, int32_t players, bool locked = false)
{
    b.writeInt(0);
    b.writeInt(index);
    b.writeInt(bet);
    b.writeBool(false);
    b.writeInt(0);
    b.writeBool(locked);
    b.writeText("x");
    b.writeBool(true);
    b.writeInt(players);
}

class SFSResponseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The game id decides the seats per table, so a test that expects 4 seats depends on this
        // default.
        GVariables::m_idCurrentGame = "TLMN";
        SFSUserInfoData* self = GVariables::selfInfo;
        // One object serves all tests; a name or balance left by an earlier one would spoil the
        // checks that a bad message changes nothing.
        self->name.clear();
        self->money = 0;
        self->serverUserId = self->accountId = self->level = self->vipTier = self->valueD = 0;
    }
    void TearDown() override
    {
        // decode removes its own observer; this clears one left behind if parse threw, whose
        // callback would refer to a dead local.
        platform::NoticeBoard::instance().removeAllObservers(this);
        platform::ReleasePool::instance().drain();
        GVariables::m_idCurrentGame.clear();
        GVariables::m_Marka = 0;
    }

    // Decodes one message and returns what was posted under its command (none when nothing was).
    struct Posted {
        // Kept apart from record because a null record has two meanings: nothing was posted, or a
        // notice came without an object, as for "108".
        bool posted = false;
        Retained<CountedObject> record;
    };
    // Notices must arrive inside parse, since the observer is removed straight after it. The
    // callback writes to the local result by reference, so it has to be gone before the return.
    // Null bytes mean a message with no data, which is a different input from an empty buffer.
    Posted decode(const std::string& command, const Bytes* bytes)
    {
        Posted result;
        platform::NoticeBoard::instance().addObserver(this, command, [&](CountedObject* o) {
            result.posted = true;
            result.record = o;
        });
        Singleton<SFSResponse>::getInstance()->parse(command, bytes ? PayloadBuffer::create(*bytes) : nullptr);
        platform::NoticeBoard::instance().removeObserver(this, command);
        return result;
    }
    Posted decode(const std::string& command, const Bytes& bytes) { return decode(command, &bytes); }

    // Gives null when nothing was posted, when no object came along and when the object has
    // another type. The pointer takes no hold of its own, so keep the Posted while using it.
    SFSLobbyInfoData* lobby(const Posted& p) { return dynamic_cast<SFSLobbyInfoData*>(p.record.get()); }
};

}  // namespace

// Bet 500, the jackpot flag and header value 9 are stamped on each of the three tables. The text
// sent in the head, "from the server", is not expected in them; they carry "Enjoy the game"
// instead.
TEST_F(SFSResponseTest, TableListStampsNumberedTablesFromTheTemplate)
{
    const Posted p = decode("client_lobbyHandler", bytesOf([](PayloadBuffer& b) { tableListHead(b, 3, "P"); }));
    ASSERT_TRUE(p.posted);
    SFSLobbyInfoData* info = lobby(p);
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->tables.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        SFSTableData* t = info->tables[i];
        EXPECT_EQ(t->name, "P" + std::to_string(i + 1));
        EXPECT_EQ(t->playerCount, 0);
        EXPECT_EQ(t->text, "Enjoy the game");
        EXPECT_EQ(t->text2, "");
        EXPECT_EQ(t->bet, 500);
        EXPECT_TRUE(t->hasJackpot);
        EXPECT_EQ(t->headerValue, 9);
        EXPECT_EQ(t->maxPlayers, 4);
    }
}

// Update i carries bet 1000 + i and 20 + i players, so the surviving values tell which update came
// last. For {2, 2} table P2 gets 20 players, then 21; for {7, 7} P7 is appended once with bet 1000
// and then changed to 1001.
TEST_F(SFSResponseTest, TableListUpdates)
{
    const struct {
        const char* why;
        std::vector<int32_t> indexes;
        std::vector<std::string> names;
        int32_t p2players;
    } cases[] = {
        {"an index past N appends a table", {7}, {"P1", "P2", "P3", "P7"}, 0},
        {"two updates of one table leave the second", {2, 2}, {"P1", "P2", "P3"}, 21},
        {"a second update past N reuses the appended table", {7, 7}, {"P1", "P2", "P3", "P7"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const Bytes bytes = bytesOf([&](PayloadBuffer& b) {
            tableListHead(b, 3, "P");
            b.writeInt(static_cast<int32_t>(c.indexes.size()));
            b.writeInt(0);
            for (size_t i = 0; i < c.indexes.size(); ++i)
                tableUpdate(b, c.indexes[i], 1000 + static_cast<int32_t>(i), 20 + static_cast<int32_t>(i));
        });
        const Posted p = decode("client_lobbyHandler", bytes);
        SFSLobbyInfoData* info = lobby(p);
        ASSERT_NE(info, nullptr);
        std::vector<std::string> names;
        for (SFSTableData* t : info->tables)
            names.push_back(t->name);
        EXPECT_EQ(names, c.names);
        // The vector starts at 0 while wire indexes start at 1, so tables[1] is P2. It stays at 0
        // players when the updates go to P7.
        EXPECT_EQ(info->tables[1]->playerCount, c.p2players);
        SFSTableData* last = info->tables.back();
        // True for the cases that append, where the new table sits at the back. Its greeting is in
        // text2, while numbered tables have it in text.
        if (c.indexes.back() > 3) {
            EXPECT_EQ(last->text2, "Enjoy the game");
            EXPECT_EQ(last->bet, 1000 + static_cast<int32_t>(c.indexes.size()) - 1);
            EXPECT_TRUE(last->isPlaying);
        }
    }
}

// A list is taken whole or not at all. The good message has 33 head bytes, 8 for the update count
// and the int after it, and 26 for the update, 67 together. Lengths 0 to 66 are tried and just 33
// may post.
TEST_F(SFSResponseTest, TableListDropsWholeOnABadUpdateOrAShortBuffer)
{
    const Bytes whole = bytesOf([](PayloadBuffer& b) {
        tableListHead(b, 2, "T");
        b.writeInt(1);
        b.writeInt(0);
        tableUpdate(b, 1, 9, 3, true);
    });
    // Shows first that the uncut message decodes; without this the refusals in the loop would
    // prove nothing.
    ASSERT_NE(lobby(decode("client_lobbyHandler", whole)), nullptr);
    for (size_t n = 0; n < whole.size(); ++n) {
        SCOPED_TRACE(n);
        const Bytes cut(whole.begin(), whole.begin() + static_cast<long>(n));
        const Posted p = decode("client_lobbyHandler", cut);
        // Cut exactly after the head the list is whole without a tail.
        const size_t headBytes = 4 + 2 + 3 + 4 + 1 + 2 + 17;
        // A cut at 41 bytes ends neatly after the count and its int, yet is refused because the
        // promised update is not there.
        EXPECT_EQ(p.posted, n == headBytes);
    }
    // Index 0 lies below the first table, and one bad update drops the tables of the head too.
    const Posted badIndex = decode("client_lobbyHandler", bytesOf([](PayloadBuffer& b) {
        tableListHead(b, 2, "T");
        b.writeInt(1);
        b.writeInt(0);
        tableUpdate(b, 0, 9, 3);
    }));
    EXPECT_FALSE(badIndex.posted);
    const Posted hugeCount = decode("client_lobbyHandler", bytesOf([](PayloadBuffer& b) {
        tableListHead(b, -5, "T");  // a negative count means no numbered tables
        b.writeInt(2147483647);
        b.writeInt(0);
    }));
    EXPECT_FALSE(hugeCount.posted);
    const Posted negative = decode("client_lobbyHandler", bytesOf([](PayloadBuffer& b) { tableListHead(b, -5, "T"); }));
    ASSERT_NE(lobby(negative), nullptr);
    // An empty list is a valid answer and is posted, unlike a refused one.
    EXPECT_TRUE(lobby(negative)->tables.empty());
}

// Numbered tables, prefix length and total tables are each tried at the last allowed value and one
// past it. A refusal must log the limit that was hit, so one limit cannot hide behind another.
TEST_F(SFSResponseTest, TableListOverAnyBoundIsRefusedWholeWithALogLine)
{
    // Writes the tail with updates at consecutive indexes. From 501 with a count of 500 it covers
    // 501 to 1000, which brings 500 numbered tables to 1000.
    const auto updates = [](PayloadBuffer& b, int32_t from, int32_t count) {
        b.writeInt(count);
        b.writeInt(0);
        for (int32_t i = 0; i < count; ++i)
            tableUpdate(b, from + i, 100, 1);
    };
    const struct {
        const char* why;
        std::function<void(PayloadBuffer&)> write;
        size_t tables;  // 0: refused
        // Null where the list is accepted. The loop reads it just when tables is 0, as adding a
        // null pointer to a std::string is undefined.
        const char* logged;
    } cases[] = {
        {"500 numbered tables", [](PayloadBuffer& b) { tableListHead(b, 500, "ban"); }, 500, nullptr},
        {"501 numbered tables", [](PayloadBuffer& b) { tableListHead(b, 501, "ban"); }, 0, "more than 500 numbered tables"},
        {"the count the int16 allows", [](PayloadBuffer& b) { tableListHead(b, 32767, "ban"); }, 0,
         "more than 500 numbered tables"},
        {"a prefix of 64 bytes", [](PayloadBuffer& b) { tableListHead(b, 2, std::string(64, 'p')); }, 2, nullptr},
        {"a prefix of 65 bytes", [](PayloadBuffer& b) { tableListHead(b, 2, std::string(65, 'p')); }, 0,
         "a table name prefix over 64 bytes"},
        {"1000 tables with the updates",
         [&](PayloadBuffer& b) {
             tableListHead(b, 500, "ban");
             updates(b, 501, 500);
         },
         1000, nullptr},
        {"1001 tables with the updates",
         [&](PayloadBuffer& b) {
             tableListHead(b, 500, "ban");
             updates(b, 501, 501);
         },
         0, "more than 1000 tables"},
        {"names over 64 KiB",
         [&](PayloadBuffer& b) {
             // Table count and prefix stay within their limits so that the name total alone can
             // fail. Numbered names take 500 * 64 + 1392 digits = 33392 bytes and the added ones
             // 499 * 71 = 35429, together 68821 against 65536.
             tableListHead(b, 500, std::string(64, 'p'));
             updates(b, 1000000, 499);  // 999 tables, names of 64 + 7 bytes
         },
         0, "more than 64 KiB of table names"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        platform::LogCapture log;
        const Posted p = decode("client_lobbyHandler", bytesOf(c.write));
        if (c.tables == 0) {
            EXPECT_EQ(lobby(p), nullptr);
            EXPECT_TRUE(log.contains(std::string("table list refused: ") + c.logged));
        } else {
            ASSERT_NE(lobby(p), nullptr);
            EXPECT_EQ(lobby(p)->tables.size(), c.tables);
        }
    }
}

// The same bytes are decoded for each game and the id alone changes, so the seats come from
// GVariables::m_idCurrentGame at decode time. An empty or unlisted id gives 0 seats and the table
// is still made, so users of the list must cope with 0.
TEST_F(SFSResponseTest, SeatsFollowTheCurrentGame)
{
    const struct {
        const char* game;
        int32_t seats;
    } cases[] = {{"TLMN", 4}, {"TALA", 4}, {"BINH", 4}, {"COTUONG", 2}, {"COUP", 2}, {"SAM", 5}, {"XITO", 5}, {"", 0}, {"POKER", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.game);
        GVariables::m_idCurrentGame = c.game;
        const Posted p = decode("client_lobbyHandler", bytesOf([](PayloadBuffer& b) { tableListHead(b, 1, "X"); }));
        ASSERT_NE(lobby(p), nullptr);
        EXPECT_EQ(lobby(p)->tables[0]->maxPlayers, c.seats);
    }
}

// Names and counts come as two texts and are paired by position. Empty pieces count as rooms, so
// "a,,b" makes three and an empty text makes one nameless room. Extra counts are ignored, too few
// drop the whole list, and a piece that is no number, such as "x9", reads as 0.
TEST_F(SFSResponseTest, RoomListSplitsOnEveryComma)
{
    const struct {
        const char* names;
        const char* counts;
        bool posted;
        std::vector<std::string> rooms;
        std::vector<int32_t> users;
    } cases[] = {
        {"cho1,cho2", "12,0", true, {"cho1", "cho2"}, {12, 0}},
        {"a,,b", "1,2,3,4", true, {"a", "", "b"}, {1, 2, 3}},
        {"", "", true, {""}, {0}},
        {"a,", "1,2", true, {"a", ""}, {1, 2}},
        {",", "5,6", true, {"", ""}, {5, 6}},
        {"cho1,cho2", "7", false, {}, {}},
        {"cho1", "x9", true, {"cho1"}, {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.names);
        const Posted p = decode("5", bytesOf([&](PayloadBuffer& b) {
            b.writeText(c.names);
            b.writeText(c.counts);
        }));
        EXPECT_EQ(p.posted, c.posted);
        if (!c.posted)
            continue;
        auto* list = dynamic_cast<SFSListRoomData*>(p.record.get());
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->rooms.size(), c.rooms.size());
        for (size_t i = 0; i < c.rooms.size(); ++i) {
            EXPECT_EQ(list->rooms[i]->name, c.rooms[i]);
            EXPECT_EQ(list->rooms[i]->userCount, c.users[i]);
            // The number is the position in the list, starting at 1, and is not sent.
            EXPECT_EQ(list->rooms[i]->number, static_cast<int32_t>(i + 1));
        }
    }
}

// Command "1" fills selfInfo and posts a record. "2" and "client_getMarka_rs" post without an
// object, so a listener has to read the new value from GVariables.
TEST_F(SFSResponseTest, OwnRecordMoneyAndPrepaidBalance)
{
    GVariables::selfInfo->serverUserId = 77;  // set at the zone sign-in
    const Bytes own = bytesOf([](PayloadBuffer& b) {
        b.writeText("Lan");
        b.writeDouble(1200);
        // Of these, 4242 is read as accountId, 9 as level, 5 as vipTier and 6 as valueD; 1, 2 and
        // 3 go unchecked.
        for (int32_t v : {4242, 1, 9, 2, 3, 5, 6})
            b.writeInt(v);
    });
    for (size_t n = 0; n < own.size(); ++n) {  // a short record leaves the own record alone
        SCOPED_TRACE(n);
        EXPECT_FALSE(decode("1", Bytes(own.begin(), own.begin() + static_cast<long>(n))).posted);
        // The name is first on the wire, so finding it empty after a late cut shows that fields
        // are not stored one by one while reading.
        EXPECT_EQ(GVariables::selfInfo->name, "");
    }
    const Posted p = decode("1", own);
    ASSERT_TRUE(p.posted);
    // The message has no server id, so the posted record reads 0 while selfInfo must keep its 77.
    EXPECT_EQ(dynamic_cast<SFSUserInfoData*>(p.record.get())->serverUserId, 0);
    // Taken once and used to the end, so the later balance checks also require updates to go into
    // the same object.
    const SFSUserInfoData* self = GVariables::selfInfo;
    EXPECT_EQ(self->name, "Lan");
    EXPECT_DOUBLE_EQ(self->money, 1200);
    EXPECT_EQ(self->accountId, 4242);
    EXPECT_EQ(self->level, 9);
    EXPECT_EQ(self->vipTier, 5);
    EXPECT_EQ(self->valueD, 6);
    EXPECT_EQ(self->serverUserId, 77) << "kept from the sign-in";

    const Posted nameOnly = decode("2", bytesOf([](PayloadBuffer& b) { b.writeText("Lan"); }));
    EXPECT_FALSE(nameOnly.posted);
    EXPECT_DOUBLE_EQ(self->money, 1200);
    const Posted money = decode("2", bytesOf([](PayloadBuffer& b) {
        b.writeText("Lan");
        b.writeDouble(50);
    }));
    EXPECT_TRUE(money.posted);
    EXPECT_EQ(money.record.get(), nullptr);
    EXPECT_DOUBLE_EQ(self->money, 50);

    const Posted marka = decode("client_getMarka_rs", bytesOf([](PayloadBuffer& b) { b.writeDouble(3.5); }));
    EXPECT_TRUE(marka.posted);
    EXPECT_EQ(marka.record.get(), nullptr);
    EXPECT_DOUBLE_EQ(GVariables::m_Marka, 3.5);
}

// The message is two blocks, each led by its length in bytes; the first fills richest, the second
// byLevel. A block has no entry count, so entries are read until it ends.
TEST_F(SFSResponseTest, RankListsFromTwoSubBuffers)
{
    auto entries = [](int count) {
        return bytesOf([&](PayloadBuffer& b) {
            for (int i = 0; i < count; ++i) {
                b.writeText("p" + std::to_string(i));
                b.writeInt(100 + i);
                b.writeInt(i);
                b.writeDouble(1000.0 * i);
            }
        });
    };
    auto message = [](const Bytes& first, const Bytes& second) {
        return bytesOf([&](PayloadBuffer& b) {
            b.writeInt(static_cast<int32_t>(first.size()));
            b.writeBytes(first.data(), first.size());
            b.writeInt(static_cast<int32_t>(second.size()));
            b.writeBytes(second.data(), second.size());
        });
    };
    const Posted p = decode("client_rankRS", message(entries(3), entries(2)));
    auto* ranks = dynamic_cast<DataListRankPlayer*>(p.record.get());
    ASSERT_NE(ranks, nullptr);
    ASSERT_EQ(ranks->richest.size(), 3u);
    ASSERT_EQ(ranks->byLevel.size(), 2u);
    EXPECT_EQ(ranks->richest[2]->name, "p2");
    EXPECT_EQ(ranks->richest[2]->accountId, 102);
    EXPECT_DOUBLE_EQ(ranks->byLevel[1]->money, 1000);

    Bytes shortEntry = entries(2);
    // The block length is written after this cut, so the outer framing still fits and the damage
    // lies inside the second block. The good first block does not save the message.
    shortEntry.pop_back();  // the last entry ends early
    EXPECT_FALSE(decode("client_rankRS", message(entries(1), shortEntry)).posted);
    const Bytes liar = bytesOf([](PayloadBuffer& b) { b.writeInt(1 << 30); });  // a count past the end
    EXPECT_FALSE(decode("client_rankRS", liar).posted);
}

// Text that is not a JSON array gives an empty list that is still posted. Each element of an array
// makes an entry, even 1 or "x", and a date or action that is missing or not a string becomes
// empty.
TEST_F(SFSResponseTest, HistoryFromJson)
{
    const struct {
        const char* json;
        std::vector<std::string> dates;
        std::vector<std::string> actions;
    } cases[] = {
        {R"([{"date":"1/1","action":"Thắng 500"},{"date":"2/1"}])", {"1/1", "2/1"}, {"Thắng 500", ""}},
        {R"({"date":"1/1"})", {}, {}},
        {"not json", {}, {}},
        {R"([1, "x", {"date": 5, "action": null}])", {"", "", ""}, {"", "", ""}},
        {"", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const Posted p = decode("client_getLogRS", bytesOf([&](PayloadBuffer& b) { b.writeText(c.json); }));
        auto* history = dynamic_cast<DataListHistoryPlayer*>(p.record.get());
        ASSERT_NE(history, nullptr);
        ASSERT_EQ(history->entries.size(), c.dates.size());
        for (size_t i = 0; i < c.dates.size(); ++i) {
            EXPECT_EQ(history->entries[i]->date, c.dates[i]);
            EXPECT_EQ(history->entries[i]->action, c.actions[i]);
        }
    }
    std::string deep(100000, '[');  // hostile nesting must not exhaust the stack
    // A text has a 2-byte length, so 100000 brackets would not fit and 30000 are sent. The test is
    // passed by coming back with a history record; its entries are not checked.
    const Posted p = decode("client_getLogRS", bytesOf([&](PayloadBuffer& b) { b.writeText(deep.substr(0, 30000)); }));
    ASSERT_NE(dynamic_cast<DataListHistoryPlayer*>(p.record.get()), nullptr);
}

// A command without a record format still reaches its listeners, with a null object. Those with a
// format post nothing when data is missing or empty.
TEST_F(SFSResponseTest, UnknownCommandsPostWithNoObjectAndFormatsNeedData)
{
    const Posted keepAlive = decode("108", nullptr);
    EXPECT_TRUE(keepAlive.posted);
    EXPECT_EQ(keepAlive.record.get(), nullptr);
    EXPECT_FALSE(decode("EVENT_KICK", nullptr).posted) << "never a client event";
    for (const char* command : {"1", "2", "3", "5", "client_lobbyHandler", "client_choinhanh_rs", "client_rankRS",
                                "client_getLogRS", "client_inviteRS", "error_rs", "info_player_rs", "check_reconnect",
                                "client_getMarka_rs", "timetour_rs"}) {
        SCOPED_TRACE(command);
        EXPECT_FALSE(decode(command, nullptr).posted);
        // For client_getLogRS even an empty text has its 2 length bytes, so zero bytes are a cut
        // message and not an empty log.
        const Bytes empty;
        EXPECT_FALSE(decode(command, empty).posted);
    }
    const Posted quick = decode("client_choinhanh_rs", bytesOf([](PayloadBuffer& b) { b.writeText("tlmn_9"); }));
    ASSERT_NE(dynamic_cast<SFSTableData*>(quick.record.get()), nullptr);
    EXPECT_EQ(dynamic_cast<SFSTableData*>(quick.record.get())->name, "tlmn_9");
}
