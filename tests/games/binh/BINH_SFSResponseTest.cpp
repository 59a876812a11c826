/*
 * Feeds hand-built and ready-made byte messages to the Mau Binh response parser and checks what
 * comes out: the notice posted, the fields of its record, the global player count and the requests
 * sent back. Most tests follow one path: build or look up the bytes, open a fresh Notices
 * collector, parse, then inspect the single record it caught. Globals such as the current zone and
 * the player count act as hidden input or output of a parse, so tests set them beforehand where
 * they matter. The later tests cover record lifetime, routing from the session, and the name and
 * key helpers of a player.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/SceneManager.h"
#include "games/binh/BINH_CheckReconnect.h"
#include "games/binh/BINH_ConfigData.h"
#include "games/binh/BINH_MauBinhData.h"
#include "games/binh/BINH_MinMaxData.h"
#include "games/binh/BINH_NewSfsIdData.h"
#include "games/binh/BINH_SFSErrorData.h"
#include "games/binh/BINH_SendCardList.h"
#include "games/binh/BINH_ShowEndGameData.h"
#include "games/binh/BINH_UserData.h"
#include "games/binh/BINH_UserDataEnd.h"
#include "games/binh/BINH_XepXongData.h"
#include "net/ListWaitingData.h"
#include "net/SFSUserInfoData.h"
#include "net/TourData.h"
#include "platform/base/DebugLog.h"
#include "platform/base/ReleasePool.h"
#include "tests/games/binh/BinhNotices.h"

using namespace binh_test;
using platform::CountedObject;
using platform::PayloadBuffer;

namespace {

// Keeps the order of data.players, so one comparison checks both who is at the table and how the
// list was rotated.
std::vector<int32_t> sfsIds(const BINH_UserData& data)
{
    std::vector<int32_t> ids;
    for (const BINH_PlayerData* p : data.players)
        ids.push_back(p->sfsId);
    return ids;
}

// Narrows ids to the 16-bit type that hands use in the table records. Narrowing happens without a
// range check, so pass only values that fit, such as -1 to 51.
std::vector<int16_t> shorts(const std::vector<int32_t>& ids) { return {ids.begin(), ids.end()}; }

}  // namespace

// Runs each fixture through the parser and pins the pairing of command and notice name. A new
// message needs a fixture before this test covers it.
TEST_F(BinhProtocolTest, EveryMessagePostsOneRecordUnderItsOwnName)
{
    for (const Fixture& f : fixtures()) {
        SCOPED_TRACE(f.name);
        // A new collector for each fixture starts empty, whereas sent belongs to the test and has
        // to be cleared by hand. Without the clear, a reply to one fixture would fail the check on
        // the next.
        Notices notices;
        sent.clear();
        deliver(f);
        // An empty notice name marks a message that posts nothing. The loop moves on before the
        // check on sent, because such a message may still answer the server.
        if (f.notice.empty()) {
            EXPECT_TRUE(notices.seen.empty());
            continue;
        }
        ASSERT_EQ(notices.seen.size(), 1u);
        EXPECT_EQ(notices.seen[0].name, f.notice);
        EXPECT_EQ(notices.seen[0].record.get() == nullptr, f.command == "132");  // "132" alone has no record
        EXPECT_TRUE(sent.empty());
    }
}

// Every prefix of every message: the record only where a list may end, else nothing.
TEST_F(BinhProtocolTest, ACutMessagePostsNothingUnlessAListEndsThere)
{
    platform::LogCapture quiet;
    for (const Fixture& f : fixtures()) {
        if (f.command == "132" || f.command == "108")
            continue;  // no data to cut
        // The cut lengths run from 0, an empty payload, to one byte short of the full message. A
        // 5-byte message is therefore tried at 0, 1, 2, 3 and 4 bytes; the whole one belongs to
        // the test above.
        for (size_t n = 0; n < f.bytes.size(); ++n) {
            SCOPED_TRACE(f.name + " cut at " + std::to_string(n));
            Notices notices;
            const int32_t numUserBefore = f.numUser;
            deliver(f, n);
            // wholeAt lists the lengths at which the shortened bytes still form a complete
            // message. Its count is 1 there and 0 elsewhere, which is exactly the number of posts
            // expected.
            EXPECT_EQ(notices.seen.size(), f.wholeAt.count(n));
            if (notices.seen.empty()) {
                // A message given up halfway must not leave a changed player count behind, since
                // the count is global and outlives the message.
                EXPECT_EQ(GVariables::m_iNumUser, numUserBefore);
            }
        }
    }
}

TEST_F(BinhProtocolTest, TableStateReadsEitherBranchOfIsPlaying)
{
    {
        // With no hand running the message carries the starter's id, and the fields of the other
        // branch, the seconds left and the finished ids, must keep their empty values.
        SCOPED_TRACE("no hand running");
        Notices notices;
        deliver(named("100_waiting"));
        const auto* d = notices.only<BINH_UserData>("NOTI_BINH_USERDATA");
        ASSERT_NE(d, nullptr);
        EXPECT_FALSE(d->isPlaying);
        EXPECT_EQ(d->starterSfsId, 12);
        EXPECT_EQ(d->secondsLeft, 0);
        EXPECT_TRUE(d->finishedSfsIds.empty());
        EXPECT_EQ(d->bet, 1000);
        EXPECT_EQ(d->turnSeconds, 60);
        EXPECT_TRUE(d->countAces);
        EXPECT_FALSE(d->optFlag);
        // The own player is moved to the front and the circle continues from there. The seat
        // number below stays 1 as sent, while position is 0.
        EXPECT_EQ(sfsIds(*d), (std::vector<int32_t>{kOwnSfsId, 13, 12}));
        const BINH_PlayerData* own = d->players[0];
        EXPECT_EQ(own->name, "Nguyễn Thị Hồng");
        EXPECT_EQ(own->accountId, 9002);
        EXPECT_DOUBLE_EQ(own->money, 2500.5);
        EXPECT_EQ(own->seat, 1);
        EXPECT_EQ(own->vipTier, 5);
        EXPECT_EQ(own->valueA, 701);
        EXPECT_TRUE(own->flagA);
        EXPECT_EQ(own->valueB, 702);
        EXPECT_EQ(own->textA, "ta");
        EXPECT_EQ(own->textB, "tb");
        EXPECT_EQ(own->position, 0);
        EXPECT_TRUE(own->cards.empty());
        EXPECT_EQ(GVariables::m_iNumUser, 3);
    }
    {
        SCOPED_TRACE("a hand running");
        Notices notices;
        deliver(named("100_playing"));
        const auto* d = notices.only<BINH_UserData>("NOTI_BINH_USERDATA");
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(d->isPlaying);
        EXPECT_EQ(d->secondsLeft, 42);
        // The starter belongs to the other branch, so it stays 0 here. A value such as 42 would
        // mean that the seconds left had been read into the wrong field.
        EXPECT_EQ(d->starterSfsId, 0);
        EXPECT_EQ(d->finishedSfsIds, (std::vector<int32_t>{12, 13}));
        EXPECT_EQ(d->bet, 2000);
        EXPECT_EQ(d->turnSeconds, 90);
        EXPECT_FALSE(d->countAces);
        EXPECT_TRUE(d->optFlag);
        EXPECT_EQ(d->optValue1, 5);
        EXPECT_EQ(d->optValue2, 6);
        EXPECT_EQ(sfsIds(*d), (std::vector<int32_t>{kOwnSfsId, 12}));
        EXPECT_EQ(GVariables::m_iNumUser, 2);
    }
}

TEST_F(BinhProtocolTest, IdCountsOfZeroOrBelowReadNoIds)
{
    // The count is a signed short. Taken as unsigned, -1 would become 65535 ids and the reader
    // would run through the rest of the message, so zero and below must consume no ids at all.
    for (int16_t count : {int16_t{0}, int16_t{-1}, int16_t{SHRT_MIN}}) {
        SCOPED_TRACE(count);
        Wire w;
        // The bet follows directly after the count. If even one id were read, all later fields
        // would shift and the single player could not come out whole.
        w.flag(true).i32(10).i16(count).i32(100).i32(60).flag(false).flag(false);
        w.player(1, kOwnSfsId, "Lan", 1, 0, 0, false);
        Notices notices;
        response().BINH_parse("100", PayloadBuffer::create(w.bytes()));
        const auto* d = notices.only<BINH_UserData>("NOTI_BINH_USERDATA");
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(d->finishedSfsIds.empty());
        EXPECT_EQ(d->players.size(), 1u);
    }
}

// Rotation starts at the own player and wraps round. With 21, 22, own, 24 on the wire, own is at
// index 2, so the list becomes own, 24, 21, 22. An onlooker has no place in the list, so the
// server's order stays.
TEST_F(BinhProtocolTest, RotationPutsTheOwnPlayerFirstAndKeepsTheOwnerMark)
{
    const struct {
        const char* why;
        std::vector<int32_t> server;
        std::vector<int32_t> shown;
    } cases[] = {
        {"own third of four", {21, 22, kOwnSfsId, 24}, {kOwnSfsId, 24, 21, 22}},
        {"own last", {21, 22, kOwnSfsId}, {kOwnSfsId, 21, 22}},
        {"own first", {kOwnSfsId, 22}, {kOwnSfsId, 22}},
        {"onlooker", {21, 22, 23}, {21, 22, 23}},
        {"own twice: the last counts", {kOwnSfsId, 22, kOwnSfsId, 24}, {kOwnSfsId, 24, kOwnSfsId, 22}},
        {"nobody seated", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Wire w;
        w.flag(false).i32(0).i32(100).i32(60).flag(false).flag(false);
        // Account ids count up from 1000 in server order. After rotation they still tell which
        // player the server listed first, which the owner check below relies on.
        for (size_t i = 0; i < c.server.size(); ++i)
            w.player(static_cast<int32_t>(1000 + i), c.server[i], "p" + std::to_string(i), 1, static_cast<int16_t>(i),
                     0, false);
        Notices notices;
        // 99 is a value no case produces, so the check below proves that the parse wrote the
        // count, including 0 when nobody is seated.
        GVariables::m_iNumUser = 99;
        response().BINH_parse("100", PayloadBuffer::create(w.bytes()));
        const auto* d = notices.only<BINH_UserData>("NOTI_BINH_USERDATA");
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(sfsIds(*d), c.shown);
        EXPECT_EQ(GVariables::m_iNumUser, static_cast<int32_t>(c.server.size()));
        for (const BINH_PlayerData* p : d->players)
            EXPECT_EQ(p->isOwner, p->accountId == 1000) << p->sfsId;  // the server's first
    }
}

// Nothing in the bytes says whether the chips are there; the current zone decides it. The same
// message is therefore complete in one zone and malformed in another.
TEST_F(BinhProtocolTest, TournamentChipsAreReadInTheTournamentZoneOnly)
{
    Wire plain;
    plain.flag(false).i32(0).i32(100).i32(60).flag(false).flag(false);
    plain.player(1, kOwnSfsId, "Lan", 10, 0, 0, false).player(2, 12, "Bảo", 20, 1, 0, false);
    // Same table as the plain message, but each player carries one more number: 1.5 chips for the
    // first and 2.5 for the second.
    Wire tour;
    tour.flag(false).i32(0).i32(100).i32(60).flag(false).flag(false);
    tour.player(1, kOwnSfsId, "Lan", 10, 0, 0, true, 1.5).player(2, 12, "Bảo", 20, 1, 0, true, 2.5);
    const struct {
        const char* why;
        const Wire* bytes;
        int32_t zone;
        bool posted;
    } cases[] = {
        {"plain in zone 0", &plain, 0, true},      {"plain in zone 2", &plain, 2, true},
        {"tournament in zone 3", &tour, 3, true},  {"plain in zone 3", &plain, 3, false},
        {"tournament in zone 0", &tour, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        GVariables::m_iCurrentZone = c.zone;
        Notices notices;
        response().BINH_parse("100", PayloadBuffer::create(c.bytes->bytes()));
        ASSERT_EQ(notices.seen.size(), c.posted ? 1u : 0u);
        if (!c.posted)
            continue;
        const auto* d = notices.only<BINH_UserData>("NOTI_BINH_USERDATA");
        ASSERT_EQ(d->players.size(), 2u);
        EXPECT_DOUBLE_EQ(d->players[1]->money, 20);
        // Outside zone 3 the chips stay at 0.0, and the ordinary money reads 20 in either kind of
        // zone.
        EXPECT_DOUBLE_EQ(d->players[1]->tourMoney, c.zone == 3 ? 2.5 : 0.0);
    }
}

TEST_F(BinhProtocolTest, ReconnectGivesTheCardsToTheOwnPlayerOnly)
{
    Notices notices;
    deliver(named("103_reconnect"));
    const auto* d = notices.only<BINH_UserData>("NOTI_BINH_ONRECONNECT");
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isPlaying);
    EXPECT_EQ(d->bet, 3000);
    EXPECT_EQ(d->turnSeconds, 45);
    EXPECT_TRUE(d->countAces);
    EXPECT_EQ(d->secondsLeft, 30);
    EXPECT_EQ(d->finishedSfsIds, (std::vector<int32_t>{12}));
    EXPECT_EQ(sfsIds(*d), (std::vector<int32_t>{kOwnSfsId, 13, 12}));
    // The message holds a single hand. It has to be attached to the player with the own id, found
    // at index 0 after the rotation, and the others must stay without cards.
    EXPECT_EQ(d->players[0]->cards, shorts(handIds()));
    EXPECT_TRUE(d->players[1]->cards.empty());
    EXPECT_TRUE(d->players[2]->cards.empty());
    // Player 12 ends up last on screen but was first from the server, so the owner mark has to be
    // set by server order and travel with the player.
    EXPECT_TRUE(d->players[2]->isOwner);
    EXPECT_EQ(GVariables::m_iNumUser, 3);
}

// Ids the server should never send reach nobody as a card: an int32 is checked before it
// is narrowed, so 65541 does not turn into the 2T.
TEST_F(BinhProtocolTest, CardIdsOutsideTheDeckArriveFaceDown)
{
    // Valid ids are 0 to 51, so -1 and 52 sit just outside either end. The last six entries are
    // good cards, which shows that a bad id does not disturb those after it.
    const std::vector<int32_t> wire = {-1, 52, -2, 1000, 65541, INT_MIN, INT_MAX, 0, 51, 7, 8, 9, 10};
    const std::vector<int32_t> seen = {-1, -1, -1, -1, -1, -1, -1, 0, 51, 7, 8, 9, 10};
    {
        // Here the ids travel as shorts, so the cast has already cut them before the parser sees
        // them: INT_MIN becomes 0, a valid card, and INT_MAX becomes -1.
        SCOPED_TRACE("122");
        Wire w;
        w.text("");
        for (int32_t id : wire)
            w.i16(static_cast<int16_t>(id));  // 65541 goes out as 5: a short id the deck has
        Notices notices;
        response().BINH_parse("122", PayloadBuffer::create(w.bytes()));
        const auto* d = notices.only<BINH_SendCardList>("NOTI_BINH_SENDCARDLIST");
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->cards, (std::vector<int16_t>{-1, -1, -1, -1, 5, 0, -1, 0, 51, 7, 8, 9, 10}));
    }
    {
        SCOPED_TRACE("103");
        Wire w;
        w.i32(kOwnSfsId).i32(1).i32(1).flag(false).flag(false).i32(1).i16(0).i32(0);
        w.player(1, kOwnSfsId, "Lan", 1, 0, 0, false).ids32(wire);
        Notices notices;
        response().BINH_parse("103", PayloadBuffer::create(w.bytes()));
        const auto* d = notices.only<BINH_UserData>("NOTI_BINH_ONRECONNECT");
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->players[0]->cards, shorts(seen));
    }
    {
        SCOPED_TRACE("134");
        Wire w;
        w.endBlock(kOwnSfsId, wire, 2).text("").text("");
        // The message holds one player block, so the player count is set to 1 before it is parsed.
        // In play, that count is left behind by the table state.
        GVariables::m_iNumUser = 1;
        Notices notices;
        response().BINH_parse("134", PayloadBuffer::create(w.bytes()));
        const auto* d = notices.only<BINH_UserDataEnd>("NOTI_BINH_USERDATAEND");
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->players[0]->cards, seen);
    }
}

TEST_F(BinhProtocolTest, SmallRecordsReadTheirFieldsInWireOrder)
{
    // Maps a fixture name to a check of its record. Each check casts first, so a record of the
    // wrong type fails there instead of being read. An ASSERT inside a lambda leaves only that
    // lambda, and the remaining messages are still checked.
    const std::map<std::string, std::function<void(CountedObject*)>> checks = {
        {"110_newconfig", [](CountedObject* o) {
             auto* d = dynamic_cast<BINH_ConfigData*>(o);
             ASSERT_NE(d, nullptr);
             EXPECT_EQ(d->bet, 5000);
             EXPECT_EQ(d->turnSeconds, 75);
             EXPECT_TRUE(d->countAces);
             EXPECT_FALSE(d->extraFlag);
             EXPECT_TRUE(d->isLocked);
         }},
        {"140_reconfig", [](CountedObject* o) {
             auto* d = dynamic_cast<BINH_ConfigData*>(o);
             ASSERT_NE(d, nullptr);
             EXPECT_EQ(d->bet, 100);
             EXPECT_EQ(d->turnSeconds, 30);
             EXPECT_FALSE(d->isLocked);
         }},
        {"115_minmax", [](CountedObject* o) {
             auto* d = dynamic_cast<BINH_MinMaxData*>(o);
             ASSERT_NE(d, nullptr);
             EXPECT_EQ(d->minBet, 100);
             EXPECT_EQ(d->maxBet, 50000);
         }},
        {"122_deal", [](CountedObject* o) {
             auto* d = dynamic_cast<BINH_SendCardList*>(o);
             ASSERT_NE(d, nullptr);
             EXPECT_EQ(d->text, "deal");
             EXPECT_EQ(d->cards, shorts(handIds()));
         }},
        {"128_xepxong", [](CountedObject* o) {
             auto* d = dynamic_cast<BINH_XepXongData*>(o);
             ASSERT_NE(d, nullptr);
             EXPECT_EQ(d->sfsId, 12);
             EXPECT_TRUE(d->isDone);
             EXPECT_TRUE(d->isBinhLung);
         }},
        {"131_maubinh", [](CountedObject* o) {
             auto* d = dynamic_cast<BINH_MauBinhData*>(o);
             ASSERT_NE(d, nullptr);
             EXPECT_EQ(d->sfsId, 13);
             EXPECT_EQ(d->code, 35);
         }},
        {"133_showendgame", [](CountedObject* o) {
             auto* d = dynamic_cast<BINH_ShowEndGameData*>(o);
             ASSERT_NE(d, nullptr);
             ASSERT_EQ(d->rows.size(), 2u);
             EXPECT_EQ(d->rows[0]->sfsId, kOwnSfsId);
             EXPECT_EQ(d->rows[0]->moneyChange, -1);  // a loss of one chip is a real value
             EXPECT_EQ(d->rows[0]->detail, "Thua 1 chi");
             EXPECT_EQ(d->rows[1]->sfsId, 12);
             EXPECT_EQ(d->rows[1]->moneyChange, 1);
             EXPECT_EQ(d->rows[1]->detail, "Thắng 1 chi");
         }},
        {"101_newsfsid", [](CountedObject* o) {
             auto* d = dynamic_cast<BINH_NewSfsIdData*>(o);
             ASSERT_NE(d, nullptr);
             EXPECT_EQ(d->oldSfsId, 12);
             EXPECT_EQ(d->newSfsId, 44);
         }},
        {"error_rs", [](CountedObject* o) {
             auto* d = dynamic_cast<BINH_SFSErrorData*>(o);
             ASSERT_NE(d, nullptr);
             EXPECT_TRUE(d->flag);
             EXPECT_EQ(d->command, "client_joinroom");
             EXPECT_EQ(d->message, "Bàn đã đủ người");
         }},
        {"check_reconnect", [](CountedObject* o) {
             auto* d = dynamic_cast<BINH_CheckReconnect*>(o);
             ASSERT_NE(d, nullptr);
             EXPECT_EQ(d->message, "Quay lại bàn cũ?");
             EXPECT_EQ(d->roomName, "binh_12");
         }},
        {"info_player_rs", [](CountedObject* o) {
             auto* d = dynamic_cast<SFSUserInfoData*>(o);
             ASSERT_NE(d, nullptr);
             EXPECT_EQ(d->name, "Lan");
             EXPECT_EQ(d->valueC, 3);
             EXPECT_EQ(d->valueB, 2);
             EXPECT_EQ(d->accountId, 9001);
             EXPECT_EQ(d->serverUserId, 12);
             EXPECT_EQ(d->vipTier, 2);
         }},
        {"list_waiting", [](CountedObject* o) {
             auto* d = dynamic_cast<ListWaitingData*>(o);
             ASSERT_NE(d, nullptr);
             ASSERT_EQ(d->players.size(), 2u);
             EXPECT_EQ(d->players[0]->serverUserId, 12);
             EXPECT_EQ(d->players[0]->valueB, 4);
             EXPECT_EQ(d->players[1]->name, "Bảo");
             EXPECT_EQ(d->players[1]->valueB, 0);
         }},
        {"timetour_rs", [](CountedObject* o) {
             auto* d = dynamic_cast<TourData*>(o);
             ASSERT_NE(d, nullptr);
             EXPECT_EQ(d->status, 1);
             EXPECT_DOUBLE_EQ(d->secondsLeft, 3599.5);
         }},
    };
    for (const auto& [name, check] : checks) {
        SCOPED_TRACE(name);
        const Fixture f = named(name);
        Notices notices;
        deliver(f);
        // Must hold before the next line indexes seen. Unlike an ASSERT inside a check, a failure
        // here ends the whole test.
        ASSERT_EQ(notices.seen.size(), 1u);
        check(notices.seen[0].record.get());
    }
}

// The foul flag at the end of this message is optional. With only the id and the done flag
// present, the record is still posted and the missing flag counts as false.
TEST_F(BinhProtocolTest, XepXongWithoutTheLastByteIsNotFoul)
{
    Wire w;
    w.i32(12).flag(false);
    Notices notices;
    response().BINH_parse("128", PayloadBuffer::create(w.bytes()));
    const auto* d = notices.only<BINH_XepXongData>("NOTI_BINH_XEPXONG");
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->isDone);
    EXPECT_FALSE(d->isBinhLung);
}

// A null buffer stands for a message that arrived without data. Command 108 is answered, 132 posts
// its notice without a record, 122 posts a hidden hand, and the rest do nothing.
TEST_F(BinhProtocolTest, MessagesWithoutDataPostOnlyWhenTheyNeedNone)
{
    for (const Fixture& f : fixtures()) {
        SCOPED_TRACE(f.name);
        Notices notices;
        sent.clear();
        response().BINH_parse(f.command, nullptr);
        if (f.command == "108") {
            EXPECT_TRUE(notices.seen.empty());
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0].command, "108");
            EXPECT_EQ(sent[0].params->size(), 0u);  // no data goes back
        } else if (f.command == "132") {
            ASSERT_EQ(notices.seen.size(), 1u);
            EXPECT_EQ(notices.seen[0].record.get(), nullptr);
        } else if (f.command == "122") {
            const auto* d = notices.only<BINH_SendCardList>("NOTI_BINH_SENDCARDLIST");
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->text, "");
            // A deal without data still yields a full hand of 13 cards, all face down, so users of
            // the record find the usual number of entries.
            EXPECT_EQ(d->cards, std::vector<int16_t>(13, -1));
        } else {
            EXPECT_TRUE(notices.seen.empty());
            EXPECT_TRUE(sent.empty());
        }
    }
}

// Commands are matched exactly: "100 " with a trailing space is not 100, and a notice name is not
// a command. The buffer holds a valid table state, so a loose match would show up as a post.
TEST_F(BinhProtocolTest, UnknownCommandsAreNotRead)
{
    for (const char* command : {"999", "", "126", "120", "NOTI_BINH_USERDATA", "100 ", "client_lobbyHandler"}) {
        SCOPED_TRACE(command);
        auto buffer = PayloadBuffer::create(named("100_waiting").bytes);
        Notices notices;
        response().BINH_parse(command, buffer);
        // Position 0 shows that no byte was consumed before the command was turned down.
        EXPECT_EQ(buffer->position(), 0u);
        EXPECT_TRUE(notices.seen.empty());
        EXPECT_TRUE(sent.empty());
    }
}

TEST_F(BinhProtocolTest, RecordsAreFreedAfterThePostUnlessAnObserverKeepsThem)
{
    // Empties the pool of leftovers from earlier work first, so that the count taken next is a
    // steady baseline.
    platform::ReleasePool::instance().drain();
    const int64_t before = CountedObject::liveObjects();
    // Only the address of this variable matters: it is the key under which the observers are added
    // and later removed.
    int owner = 0;
    std::vector<platform::Retained<CountedObject>> kept;
    bool keep = false;
    for (const std::string& name : noticeNames())
        platform::NoticeBoard::instance().addObserver(&owner, name, [&](CountedObject* record) {
            // keep is captured by reference, so the same observers serve both rounds and flipping
            // the variable changes what they do.
            if (keep)
                kept.emplace_back(record);
        });
    for (bool keeping : {false, true}) {
        SCOPED_TRACE(keeping ? "kept" : "not kept");
        keep = keeping;
        for (const Fixture& f : fixtures())
            deliver(f);
        response().BINH_parse("122", nullptr);
        platform::ReleasePool::instance().drain();
        if (keeping) {
            EXPECT_GT(CountedObject::liveObjects(), before);
            // The pool has already been drained, so the retained references are the last ones.
            // Dropping them has to bring the count straight back to the baseline without another
            // drain.
            kept.clear();
        }
        EXPECT_EQ(CountedObject::liveObjects(), before);
    }
    // The observers refer to local variables of this test and must be gone before those go out of
    // scope.
    platform::NoticeBoard::instance().removeAllObservers(&owner);
}

TEST_F(BinhProtocolTest, TheSessionRoutesTheMauBinhSceneHere)
{
    auto* scenes = Singleton<SceneManager>::getInstance();
    // The scene manager is shared by the whole test program, so its scene is saved here and put
    // back before the ASSERTs, which could otherwise leave the test early with scene 13 still set.
    const int32_t savedScene = scenes->m_iCurrentScene;
    scenes->m_iCurrentScene = 13;
    Notices notices;
    auto params = platform::ParamObject::create();
    params->putBuffer(platform::ParamObject::kData, PayloadBuffer::create(named("115_minmax").bytes));
    Singleton<SFSConnection>::getInstance()->OnExtensionResponse("115", params);
    // Uses the same params, data included, so that an echo of the request would be visible in the
    // reply.
    Singleton<SFSConnection>::getInstance()->OnExtensionResponse("108", params);
    scenes->m_iCurrentScene = savedScene;
    ASSERT_EQ(notices.seen.size(), 1u);
    EXPECT_EQ(notices.seen[0].name, "NOTI_BINH_MINMAX");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].command, "108");
    EXPECT_EQ(sent[0].params->size(), 0u);  // answered bare, not echoed
}

// The limits count bytes, not characters. Up to 13 bytes a name stays whole; a longer one is cut
// to at most 10 bytes plus two dots, moving back to the start of a character when the cut would
// split one. "Trần Th" is 9 bytes and "ị" takes three more, so the cut falls back to 9.
TEST(BINH_PlayerData, SeatNameAndAvatarKey)
{
    const struct {
        const char* name;
        const char* seat;
    } names[] = {
        {"", ""},
        {"Lan", "Lan"},
        {"abcdefghijklm", "abcdefghijklm"},        // 13 bytes stay
        {"abcdefghijklmn", "abcdefghij.."},        // 14 bytes: 10 and ".."
        {"Nguyễn Thị Hồng", "Nguyễn T.."},       // byte 10 ends a character
        {"Trần Thị Hồng", "Trần Th.."},           // byte 10 falls inside "ị": it goes whole
    };
    for (const auto& c : names) {
        SCOPED_TRACE(c.name);
        platform::Retained<BINH_PlayerData> p(BINH_PlayerData::create());
        p->name = c.name;
        EXPECT_EQ(p->seatName(), c.seat);
    }
    // The key is the plain decimal account id, sign included, with no special case for 0 or the
    // extremes.
    for (int32_t id : {0, 9001, -5, INT_MAX, INT_MIN}) {
        SCOPED_TRACE(id);
        platform::Retained<BINH_PlayerData> p(BINH_PlayerData::create());
        p->accountId = id;
        EXPECT_EQ(p->avatarKey(), std::to_string(id));
    }
    // This test has no fixture class behind it, so it drains the shared pool itself before it
    // ends.
    platform::ReleasePool::instance().drain();
}
