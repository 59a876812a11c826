/*
 * Writes records by hand into a PayloadBuffer, decodes them and compares the fields, so the order
 * of the write calls pins down the wire layout. The same bytes are then cut at shorter lengths,
 * where a decoder must return null and not a half-filled record. The waiting list differs: it
 * carries no entry count, so it may end after a whole entry or hold none. The tests never release
 * what they decode; the fixture drains the shared ReleasePool after each test, so a decoded
 * pointer is used only within its own test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "net/ErrorData.h"
#include "net/InviteData.h"
#include "net/ListWaitingData.h"
#include "net/RemindData.h"
#include "net/SFSUserInfoData.h"
#include "net/TourData.h"
#include "platform/base/ReleasePool.h"

using platform::PayloadBuffer;

namespace {

using Bytes = PayloadBuffer::Bytes;

// Returns the bytes by value, so they outlive the local buffer and can be decoded whole and then
// cut many times.
Bytes bytesOf(const std::function<void(PayloadBuffer&)>& write)
{
    PayloadBuffer b;
    write(b);
    return b.bytes();
}

// Every strict prefix of a whole record decodes to none.
template <class Decode>
void expectEveryCutDropped(const Bytes& whole, Decode decode)
{
    // Starts at 0, so an empty buffer must be refused too. The full length is left out because the
    // caller decodes that itself.
    for (size_t n = 0; n < whole.size(); ++n) {
        SCOPED_TRACE(n);
        // A new buffer for each length makes the decoder start again from the first byte.
        PayloadBuffer cut(whole.data(), n);
        EXPECT_EQ(decode(cut), nullptr);
    }
}

class SharedRecordsTest : public ::testing::Test {
protected:
    // Runs even when a failed ASSERT leaves the test early, so its records do not wait in the pool
    // for the next test.
    void TearDown() override { platform::ReleasePool::instance().drain(); }
};

}  // namespace

TEST_F(SharedRecordsTest, InfoPlayerKeepsTheWireOrderOfValueCAndValueB)
{
    // A text takes a two-byte length plus its bytes, a double 8 and an int 4, so this record has 5
    // + 8 + 7 * 4 = 41 bytes and is cut at lengths 0 to 40.
    const Bytes whole = bytesOf([](PayloadBuffer& b) {
        b.writeText("Lan");
        b.writeDouble(1500.5);
        b.writeInt(1);   // valueA
        b.writeInt(3);   // valueC comes fourth
        b.writeInt(2);   // valueB fifth
        b.writeInt(7);   // level
        b.writeInt(900); // accountId
        b.writeInt(55);  // serverUserId
        b.writeInt(2);   // vipTier
    });
    PayloadBuffer buf(whole);
    SFSUserInfoData* p = SFSUserInfoData::decodeInfoPlayer(buf);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->name, "Lan");
    EXPECT_DOUBLE_EQ(p->money, 1500.5);
    EXPECT_EQ(p->valueA, 1);
    // The three values differ so that a swap shows: a decoder reading valueB before valueC would
    // give valueB 3 and valueC 2.
    EXPECT_EQ(p->valueB, 2);
    EXPECT_EQ(p->valueC, 3);
    EXPECT_EQ(p->level, 7);
    EXPECT_EQ(p->accountId, 900);
    EXPECT_EQ(p->serverUserId, 55);
    EXPECT_EQ(p->vipTier, 2);
    expectEveryCutDropped(whole, [](PayloadBuffer& b) { return SFSUserInfoData::decodeInfoPlayer(b); });
}

TEST_F(SharedRecordsTest, TourClockReadsSecondsOnlyWhenRunningOrZero)
{
    // A negative status stands alone in 4 bytes; from zero up, a double follows and makes 12. Zero
    // is listed because it is the boundary and still carries seconds.
    const struct {
        int32_t status;
        size_t length;
        double seconds;
    } cases[] = {{-1, 4, 0}, {0, 12, 30}, {1, 12, 3600.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        const Bytes whole = bytesOf([&](PayloadBuffer& b) {
            b.writeInt(c.status);
            if (c.status >= 0)
                b.writeDouble(c.seconds);
        });
        ASSERT_EQ(whole.size(), c.length);
        PayloadBuffer buf(whole);
        TourData* tour = TourData::decode(buf);
        ASSERT_NE(tour, nullptr);
        EXPECT_EQ(tour->status, c.status);
        // With status -1 no seconds are on the wire, so the expected 0 is what the field holds
        // when nothing was read into it.
        EXPECT_DOUBLE_EQ(tour->secondsLeft, c.seconds);
        // For status 0 and 1 the cut at 4 bytes holds a complete status, yet it must be refused
        // because the seconds it calls for are missing.
        expectEveryCutDropped(whole, [](PayloadBuffer& b) { return TourData::decode(b); });
    }
}

TEST_F(SharedRecordsTest, ErrorReminderAndInvitationDropEveryShortRecord)
{
    const Bytes error = bytesOf([](PayloadBuffer& b) {
        b.writeBool(true);
        b.writeText("11");
        // Accented letters take several bytes in UTF-8, so some of the cuts fall inside a
        // character.
        b.writeText("Bàn có mật khẩu");
    });
    PayloadBuffer eb(error);
    ErrorData* e = ErrorData::decode(eb);
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->flag);
    EXPECT_EQ(e->command, "11");
    EXPECT_EQ(e->message, "Bàn có mật khẩu");
    expectEveryCutDropped(error, [](PayloadBuffer& b) { return ErrorData::decode(b); });

    const Bytes remind = bytesOf([](PayloadBuffer& b) {
        b.writeText("Quay lại bàn?");
        b.writeText("tala_12");
    });
    PayloadBuffer rb(remind);
    RemindData* r = RemindData::decode(rb);
    ASSERT_NE(r, nullptr);
    // The room name is the second text, so the decoder has to read past the first one to reach it.
    EXPECT_EQ(r->roomName, "tala_12");
    expectEveryCutDropped(remind, [](PayloadBuffer& b) { return RemindData::decode(b); });

    // The record is flat on the wire but decodes into two objects: the first four values go to
    // inviter, the last three to table.
    const Bytes invite = bytesOf([](PayloadBuffer& b) {
        b.writeInt(12);
        b.writeDouble(250000);
        b.writeInt(4242);
        b.writeText("Minh");
        b.writeText("sam_3");
        b.writeInt(1000);
        b.writeInt(20);
    });
    PayloadBuffer ib(invite);
    InviteData* i = InviteData::decode(ib);
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(i->inviter->level, 12);
    EXPECT_DOUBLE_EQ(i->inviter->money, 250000);
    EXPECT_EQ(i->inviter->accountId, 4242);
    EXPECT_EQ(i->inviter->name, "Minh");
    EXPECT_EQ(i->table->name, "sam_3");
    EXPECT_EQ(i->table->bet, 1000);
    EXPECT_EQ(i->table->turnSeconds, 20);
    expectEveryCutDropped(invite, [](PayloadBuffer& b) { return InviteData::decode(b); });
}

TEST_F(SharedRecordsTest, WaitingListEntriesAndTheirFlag)
{
    // Writes one entry. The flag comes last of the fixed fields and decides the length: only a
    // false flag is followed by two more ints, so a decoder that misjudges it starts the next
    // entry at the wrong byte.
    auto entry = [](PayloadBuffer& b, const std::string& name, bool flag) {
        b.writeText(name);
        b.writeDouble(100);
        b.writeInt(7);    // serverUserId
        b.writeInt(70);   // accountId
        b.writeInt(-1);   // dropped
        b.writeBool(flag);
        if (!flag) {
            b.writeInt(5);  // valueB
            b.writeInt(6);  // valueC
        }
    };
    const Bytes flagged = bytesOf([&](PayloadBuffer& b) { entry(b, "An", true); });
    // Length prefix, "An", the double, three ints and the flag: 25 bytes. The unflagged entry adds
    // two ints and has 33.
    EXPECT_EQ(flagged.size(), 2u + 2 + 8 + 4 + 4 + 4 + 1);
    const Bytes plain = bytesOf([&](PayloadBuffer& b) { entry(b, "An", false); });
    EXPECT_EQ(plain.size(), flagged.size() + 8);

    // The short form comes first, so the second entry decodes properly only if exactly 25 bytes
    // were consumed before it.
    const Bytes both = bytesOf([&](PayloadBuffer& b) {
        entry(b, "An", true);
        entry(b, "Bình", false);
    });
    PayloadBuffer buf(both);
    ListWaitingData* list = ListWaitingData::decode(buf);
    ASSERT_NE(list, nullptr);
    // Stops the test here on a wrong count, since the lines below index both players.
    ASSERT_EQ(list->players.size(), 2u);
    // A flagged entry has no valueB on the wire, so the field stays at 0.
    EXPECT_EQ(list->players[0]->valueB, 0);
    EXPECT_EQ(list->players[1]->name, "Bình");
    EXPECT_EQ(list->players[1]->valueB, 5);
    EXPECT_EQ(list->players[1]->valueC, 6);
    EXPECT_EQ(list->players[1]->serverUserId, 7);
    EXPECT_EQ(list->players[1]->accountId, 70);

    // No bytes at all means a list without players, not a failed decode, which is why the cuts
    // below start at 1.
    PayloadBuffer empty;
    ListWaitingData* none = ListWaitingData::decode(empty);
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->players.empty());

    for (size_t n = 1; n < both.size(); ++n) {  // a cut inside an entry drops the list
        SCOPED_TRACE(n);
        PayloadBuffer cut(both.data(), n);
        ListWaitingData* decoded = ListWaitingData::decode(cut);
        // A cut at 25 bytes ends right after the first entry and cannot be told from a complete
        // list of one. Every other cut leaves part of an entry behind, and then the entries
        // already read are given up as well.
        if (n == flagged.size()) {
            ASSERT_NE(decoded, nullptr);
            EXPECT_EQ(decoded->players.size(), 1u);
        } else {
            EXPECT_EQ(decoded, nullptr);
        }
    }
}
