/*
 * Feeds hand-written bytes straight to the record decoders, with no network, and checks field
 * order, cut messages, false lengths and object lifetime. The builders write good messages, and
 * formats pairs one per format with a decode that reports success, so the cut and random tests
 * share one table. A bad buffer must give null and leave no object behind. Good records live until
 * the pool is drained, so tests that count live objects depend on when that happens.
 */
#include "net/ErrorData.h"
#include "net/InviteData.h"
#include "net/ListWaitingData.h"
#include "net/RemindData.h"
#include "net/TourData.h"
#include "tests/net/DecodeFrom.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <random>

#include "platform/base/ReleasePool.h"

using platform::CountedObject;
using platform::PayloadBuffer;
using Bytes = PayloadBuffer::Bytes;

namespace {

// The numbers all differ, so two fields read in the wrong order cannot pass unnoticed.
Bytes infoPlayerRecord()
{
    PayloadBuffer b;
    b.writeText("Lan");
    b.writeDouble(1500.5);
    b.writeInt(11);  // valueA
    b.writeInt(33);  // valueC comes fourth
    b.writeInt(22);  // valueB fifth
    b.writeInt(4);   // level
    b.writeInt(9001);
    b.writeInt(77);
    b.writeInt(2);
    return b.bytes();
}

// An entry has no length of its own; its flag tells where it ends. With true, b1 and b2 are not
// written, so "a" takes 24 bytes with true and 32 with false.
Bytes waitingEntry(const std::string& name, bool flag, int32_t b1 = 0, int32_t b2 = 0)
{
    PayloadBuffer b;
    b.writeText(name);
    b.writeDouble(10);
    b.writeInt(5);
    b.writeInt(6);
    b.writeInt(-1);
    b.writeBool(flag);
    if (!flag) {
        b.writeInt(b1);
        b.writeInt(b2);
    }
    return b.bytes();
}

// Puts entries end to end, as a waiting list has neither a count nor separators.
Bytes join(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Byte 0 is the bool and bytes 1 and 2 are the length of "11"; the test of too large counts
// overwrites byte 1 and depends on this.
Bytes errorRecord()
{
    PayloadBuffer b;
    b.writeBool(true);
    b.writeText("11");
    b.writeText("Bàn có mật khẩu");
    return b.bytes();
}

Bytes remindRecord()
{
    PayloadBuffer b;
    b.writeText("Quay lại bàn?");
    b.writeText("tala_b3");
    return b.bytes();
}

// The first four fields belong to the inviter (level, money, account id, name), the last three to
// the table (name, bet, turn seconds).
Bytes inviteRecord()
{
    PayloadBuffer b;
    b.writeInt(12);
    b.writeDouble(2e6);
    b.writeInt(4242);
    b.writeText("Minh");
    b.writeText("ban_7");
    b.writeInt(500);
    b.writeInt(20);
    return b.bytes();
}

Bytes tourRecord(int32_t status, bool withSeconds)
{
    PayloadBuffer b;
    b.writeInt(status);
    if (withSeconds)
        b.writeDouble(90.0);
    return b.bytes();
}

// Each shared format, by a decode that says whether it made a record.
struct Format {
    const char* name;
    Bytes whole;
    // Answers yes or no instead of returning the record, which lets formats with different record
    // types share one table.
    std::function<bool(PayloadBuffer*)> decodes;
    // When this is empty, no shorter length is accepted. The cut test also takes a filled list as
    // the sign that the format reads to the end of the buffer.
    std::vector<size_t> wholeCuts = {};  // a list that runs to the end is whole at each entry boundary
};

// The waiting list is the one format here with whole cuts: of its 58 bytes, 0 make an empty list
// and 24 make the first entry alone. A format added here gets the cut and random tests with no
// further code.
std::vector<Format> formats()
{
    return {
        {"info_player_rs", infoPlayerRecord(), [](PayloadBuffer* b) { return decodeFrom(b, SFSUserInfoData::decodeInfoPlayer) != nullptr; }},
        {"waiting list", join({waitingEntry("a", true), waitingEntry("bé", false, 1, 2)}),
         [](PayloadBuffer* b) { return decodeFrom(b, ListWaitingData::decode) != nullptr; },
         {0, waitingEntry("a", true).size()}},
        {"timetour_rs", tourRecord(1, true), [](PayloadBuffer* b) { return decodeFrom(b, TourData::decode) != nullptr; }},
        {"error_rs", errorRecord(), [](PayloadBuffer* b) { return decodeFrom(b, ErrorData::decode) != nullptr; }},
        {"check_reconnect", remindRecord(), [](PayloadBuffer* b) { return decodeFrom(b, RemindData::decode) != nullptr; }},
        {"client_inviteRS", inviteRecord(), [](PayloadBuffer* b) { return decodeFrom(b, InviteData::decode) != nullptr; }},
    };
}

}  // namespace

TEST(SharedRecordFormats, InfoPlayerKeepsTheWireOrder)
{
    PayloadBuffer buf(infoPlayerRecord());
    SFSUserInfoData* r = decodeFrom(&buf, SFSUserInfoData::decodeInfoPlayer);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->name, "Lan");
    EXPECT_EQ(r->money, 1500.5);
    EXPECT_EQ(r->valueA, 11);
    EXPECT_EQ(r->valueB, 22);
    EXPECT_EQ(r->valueC, 33);
    EXPECT_EQ(r->level, 4);
    EXPECT_EQ(r->accountId, 9001);
    EXPECT_EQ(r->serverUserId, 77);
    EXPECT_EQ(r->vipTier, 2);
    // This value is not in the message, so it must stay 0.
    EXPECT_EQ(r->valueD, 0);
    platform::ReleasePool::instance().drain();
}

TEST(SharedRecordFormats, EveryCutPointDropsTheRecordAndMakesNothing)
{
    for (const auto& f : formats()) {
        SCOPED_TRACE(f.name);
        const bool runsToTheEnd = !f.wholeCuts.empty();
        {
            PayloadBuffer whole(f.whole);
            EXPECT_TRUE(f.decodes(&whole));
            Bytes longer = f.whole;
            longer.push_back(0xEE);  // bytes after a record are ignored; for a list they begin a cut entry
            PayloadBuffer tail(longer);
            EXPECT_EQ(f.decodes(&tail), !runsToTheEnd);
            EXPECT_FALSE(f.decodes(nullptr));
            platform::ReleasePool::instance().drain();
        }
        for (size_t n = 0; n < f.whole.size(); ++n) {
            SCOPED_TRACE(n);
            const bool whole = std::find(f.wholeCuts.begin(), f.wholeCuts.end(), n) != f.wholeCuts.end();
            // Taken anew for each cut and compared before the next drain, so a record still
            // waiting in the pool would be noticed.
            const int64_t live = CountedObject::liveObjects();
            PayloadBuffer cut(f.whole.data(), n);
            EXPECT_EQ(f.decodes(&cut), whole);
            if (!whole) {
                EXPECT_EQ(CountedObject::liveObjects(), live);  // not even an autoreleased record
            }
            platform::ReleasePool::instance().drain();
        }
    }
}

TEST(SharedRecordFormats, WaitingListEntriesByFlag)
{
    const std::string name = "Hùng";  // 5 bytes
    // The 2 is the name's length field. After the name come a double, three ints and the flag, 8 +
    // 12 + 1 = 21; the two extra ints make 29.
    EXPECT_EQ(waitingEntry(name, true).size(), 2 + name.size() + 21);
    EXPECT_EQ(waitingEntry(name, false).size(), 2 + name.size() + 29);

    const struct { const char* why; Bytes bytes; std::vector<std::pair<int32_t, int32_t>> values; } cases[] = {
        {"empty buffer", {}, {}},
        {"flag true leaves the values at 0", waitingEntry(name, true), {{0, 0}}},
        {"flag false carries valueB, valueC", waitingEntry(name, false, 7, 8), {{7, 8}}},
        {"mixed", join({waitingEntry("a", false, 1, 2), waitingEntry("b", true), waitingEntry("c", false, 3, 4)}),
         {{1, 2}, {0, 0}, {3, 4}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        PayloadBuffer buf(c.bytes);
        ListWaitingData* list = decodeFrom(&buf, ListWaitingData::decode);
        // Even the empty buffer must give a list, one with no players, and not null.
        ASSERT_TRUE(list);
        ASSERT_EQ(list->players.size(), c.values.size());
        for (size_t i = 0; i < c.values.size(); ++i) {
            EXPECT_EQ(list->players[i]->valueB, c.values[i].first);
            EXPECT_EQ(list->players[i]->valueC, c.values[i].second);
            EXPECT_EQ(list->players[i]->serverUserId, 5);
            EXPECT_EQ(list->players[i]->accountId, 6);
        }
    }
    // A flag byte other than 01 is false, so the entry wants 8 more bytes.
    Bytes odd = waitingEntry("a", true);
    // With a true flag nothing follows it, so the last byte is the flag itself.
    odd.back() = 0x02;
    PayloadBuffer buf(odd);
    EXPECT_EQ(decodeFrom(&buf, ListWaitingData::decode), nullptr);
    platform::ReleasePool::instance().drain();
}

// Status -1 is complete in 4 bytes and leaves secondsLeft at 0, while 4 bytes with status 1 are a
// cut message. Status 0 keeps the seconds sent with it.
TEST(SharedRecordFormats, TourSecondsOnlyWithAStatus)
{
    const struct { const char* why; Bytes bytes; bool decoded; int32_t status; double seconds; } cases[] = {
        {"status -1 is four bytes", tourRecord(-1, false), true, -1, 0.0},
        {"status 0 with seconds", tourRecord(0, true), true, 0, 90.0},
        {"status 1 without seconds", tourRecord(1, false), false, 0, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        PayloadBuffer buf(c.bytes);
        TourData* t = decodeFrom(&buf, TourData::decode);
        ASSERT_EQ(t != nullptr, c.decoded);
        if (t) {
            EXPECT_EQ(t->status, c.status);
            EXPECT_EQ(t->secondsLeft, c.seconds);
        }
    }
    platform::ReleasePool::instance().drain();
}

TEST(SharedRecordFormats, CountsLargerThanWhatRemainsDrop)
{
    Bytes error = errorRecord();
    // The length goes from 0x0002 to 0x7F02, which is 32514.
    error[1] = 0x7F;  // the command's count now runs past the end
    PayloadBuffer e(error);
    EXPECT_EQ(decodeFrom(&e, ErrorData::decode), nullptr);

    Bytes remind = remindRecord();
    // Both bytes at 0xFF give 65535, the largest length the field can hold. Taken as a signed
    // number it would be -1 and could slip past a simple upper limit.
    remind[0] = 0xFF;
    remind[1] = 0xFF;
    PayloadBuffer r(remind);
    EXPECT_EQ(decodeFrom(&r, RemindData::decode), nullptr);
}

TEST(SharedRecordFormats, FieldsOfTheOtherRecords)
{
    PayloadBuffer e(errorRecord());
    ErrorData* error = decodeFrom(&e, ErrorData::decode);
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->flag);
    EXPECT_EQ(error->command, "11");
    EXPECT_EQ(error->message, "Bàn có mật khẩu");

    PayloadBuffer r(remindRecord());
    RemindData* remind = decodeFrom(&r, RemindData::decode);
    ASSERT_TRUE(remind);
    EXPECT_EQ(remind->message, "Quay lại bàn?");
    EXPECT_EQ(remind->roomName, "tala_b3");

    // Clears the two records made above before the base is taken; if they went later, the count
    // would fall below what the checks expect.
    platform::ReleasePool::instance().drain();
    const int64_t base = CountedObject::liveObjects();
    PayloadBuffer i(inviteRecord());
    InviteData* invite = decodeFrom(&i, InviteData::decode);
    ASSERT_TRUE(invite);
    EXPECT_EQ(invite->inviter->level, 12);
    EXPECT_EQ(invite->inviter->money, 2e6);
    EXPECT_EQ(invite->inviter->accountId, 4242);
    EXPECT_EQ(invite->inviter->name, "Minh");
    EXPECT_EQ(invite->table->name, "ban_7");
    EXPECT_EQ(invite->table->bet, 500);
    EXPECT_EQ(invite->table->turnSeconds, 20);

    // The invitation holds its two parts for its own life, and only that long.
    EXPECT_EQ(CountedObject::liveObjects(), base + 3);
    // The three objects are the invitation, its inviter and its table. Without this retain the
    // drain would free them; with it they stay, and the release brings the count back to base with
    // no second drain.
    invite->retain();
    platform::ReleasePool::instance().drain();
    EXPECT_EQ(CountedObject::liveObjects(), base + 3);
    invite->release();
    EXPECT_EQ(CountedObject::liveObjects(), base);
}

// Looks for crashes alone, so the results are ignored. The fixed seed gives the same 5000 buffers
// on each run, which makes a failure repeatable.
TEST(SharedRecordFormats, RandomBuffersNeverCrash)
{
    std::mt19937 rng(11);
    for (int round = 0; round < 5000; ++round) {
        Bytes bytes(rng() % 64);
        // About a quarter of the bytes become 0. A text length with a nonzero high byte is at
        // least 256 and overruns a buffer of at most 63 bytes, so evenly random bytes would seldom
        // get past a text.
        for (auto& b : bytes)
            b = static_cast<uint8_t>(rng() % 4 == 0 ? 0 : rng());
        for (const auto& f : formats()) {
            PayloadBuffer buf(bytes);
            f.decodes(&buf);
        }
        platform::ReleasePool::instance().drain();
    }
}
