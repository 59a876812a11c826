/*
 * Checks the message decoder shared by two card tables: each payload is built byte by byte with
 * Wire, handed to the decoder, and judged by what reaches the notice board. A message can end in
 * one of three ways: a post with a record, a bare post with a null object, or a drop that posts
 * nothing. The typed fixture runs its tests once per rule set, and isSam picks the layout wherever
 * the two tables differ. Decoding depends on global state, so the zone and own account must be set
 * before a message goes through. Accepted fixtures can also be written out as fuzz seeds, and the
 * last test reads the committed seeds back.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/GVariables.h"
#include "core/SceneManager.h"
#include "games/sam_tlmn/SAM_SFSResponse.h"
#include "games/sam_tlmn/TLMN_SFSResponse.h"
#include "net/ErrorData.h"
#include "net/ListWaitingData.h"
#include "net/RemindData.h"
#include "net/SFSConnection.h"
#include "net/SFSUserInfoData.h"
#include "net/TourData.h"
#include "platform/base/DebugLog.h"
#include "platform/base/ReleasePool.h"
#include "platform/notice/NoticeBoard.h"
#include "platform/room/ParamObject.h"
#include "tests/games/sam_tlmn/ShedWire.h"

using platform::CountedObject;
using platform::PayloadBuffer;
using platform::Retained;
using namespace shedtest;

namespace {

using Ids = std::vector<int32_t>;

// The decoder finds the own player's entry by this account id, so kOwn carries it and no other
// seat may.
constexpr int32_t kOwnAccount = 7001;

// One player entry's first nine fields.
struct Seat {
    std::string name;
    int32_t sid;
    int16_t vip;
    int16_t infoShort;
    int32_t account;
    double money;
    int16_t seat;
    std::string infoText;
    bool infoFlag;
};

// The seats vary what a decoder could get wrong: multi-byte names, a negative infoShort, empty
// texts, zero money, both flag values. Each sid and account is unique, so a record built from the
// wrong entry shows up.
const Seat kLan{"Lan", 101, 2, 9, 5001, 1500.5, 0, "a", true};
const Seat kOwn{"Tôi", 102, 0, -3, kOwnAccount, 800, 1, "", false};
const Seat kHai{"Hải", 103, 5, 0, 5003, 0, 2, "ghi chú", false};
const Seat kMai{"Mai", 104, 1, 1, 5004, 10, 3, "", true};
const Seat kVy{"Vy", 105, 0, 0, 5005, 20, 4, "", false};
const Seat kTam{"Tâm", 106, 0, 0, 5006, 30, 4, "", false};

// Writes the fields in the order Seat declares them, which is the wire order. It puts no whole()
// mark, because callers still append the turn flag, the hand or the tournament money before an
// entry is complete. It returns the same Wire, so those parts can be chained on.
Wire& head(Wire& w, const Seat& s)
{
    return w.text(s.name).i32(s.sid).i16(s.vip).i16(s.infoShort).i32(s.account).dbl(s.money).i16(s.seat)
        .text(s.infoText).flag(s.infoFlag);
}

// Differs from both the seat's own money and the default 0, so a decoder that reads the wrong
// double or skips this one is caught. kHai, with money 0, still gets 0.25.
double tourOf(const Seat& s) { return s.money + 0.25; }

// Steps of four from 1 keep the ids within 1..52 for up to 13 cards: the last is then 1 + 4 * 12 =
// 49.
Ids deal(int count)  // distinct face-up ids, ascending
{
    Ids ids;
    for (int i = 0; i < count; ++i)
        ids.push_back(1 + 4 * i);
    return ids;
}

// Both neighbours of the valid range 1..52, two negatives and the 16-bit extremes. -1 is here
// because it is a legal separator on a snapshot's board but no card in a deal, a play or a result
// row.
const int32_t kHostileIds[] = {0, 53, -1, -2, 32767, -32768};

// What the decoder posted under one command while a message went through.
struct Delivery {
    // Tells a drop from a bare post: a drop leaves 0 here, while a bare post counts 1 and leaves
    // object null. If several posts arrive, object holds the last.
    int posts = 0;
    Retained<CountedObject> object;
};

// Fixtures seed the fuzz corpus when ORVANTA_WRITE_CORPUS names its root: one file per
// message, a length byte, the command text, then the payload.
void seedCorpus(const char* game, const std::string& command, const Bytes& bytes)
{
    const char* root = std::getenv("ORVANTA_WRITE_CORPUS");
    if (!root)
        return;
    // 32-bit FNV-1a over the command and the payload. The file name depends on content alone, so
    // writing the same fixture again replaces its file instead of adding another.
    uint32_t hash = 2166136261u;
    // The cast to uint8_t stops a negative char from being sign-extended into the upper bits of
    // the hash.
    for (const char c : command) hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
    for (const uint8_t b : bytes) hash = (hash ^ b) * 16777619u;
    const std::filesystem::path dir = std::filesystem::path(root) / (std::string(game) + "_sfsresponse");
    std::filesystem::create_directories(dir);
    char name[64];
    std::snprintf(name, sizeof name, "%08x", hash);
    std::ofstream out(dir / (command + "-" + name), std::ios::binary);
    // The length goes into one byte, so a command may be at most 255 characters long.
    // SeedsAreWholeMessages splits the file by the same layout, so the two must change together.
    out.put(static_cast<char>(command.size()));
    out.write(command.data(), static_cast<std::streamsize>(command.size()));
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Hands a message to the game's decoder as the router does; no bytes means no "d".
template <class Rules>
Delivery deliverTo(const std::string& command, const std::optional<Bytes>& bytes)
{
    // The observer writes into this local by reference, and it is removed before the return. Only
    // posts made while parse() runs are counted.
    Delivery delivery;
    // The address of this local is the observer's key, so removeAllObservers takes off this call's
    // observer and leaves others in place.
    int token = 0;
    platform::NoticeBoard::instance().addObserver(&token, command, [&](CountedObject* object) {
        ++delivery.posts;
        delivery.object = object;
    });
    // A missing payload becomes a null buffer, which is not the same as an empty one: the sweep's
    // cut at 0 passes a real buffer with no bytes. The waiting list, for one, accepts the empty
    // buffer and drops the null.
    Singleton<SheddingSFSResponse<Rules>>::getInstance()->parse(command, bytes ? PayloadBuffer::create(*bytes) : nullptr);
    platform::NoticeBoard::instance().removeAllObservers(&token);
    return delivery;
}

// Saves the globals in its member initialisers, which run at construction and so before SetUp
// overwrites them. TearDown puts them back, which lets a test change the zone or the account
// freely without restoring it.
template <class Rules>
class ShedProtocol : public ::testing::Test {
protected:
    using Response = SheddingSFSResponse<Rules>;
    static constexpr const char* kGame = isSam<Rules> ? "sam" : "tlmn";

    void SetUp() override
    {
        // Zone 0 is the plain zone, where no tournament money is on the wire. Tests of the
        // tournament layout switch to zone 3 themselves.
        GVariables::m_iCurrentZone = 0;
        GVariables::m_iPellavoId = kOwnAccount;
        GVariables::selfInfo->accountId = kOwnAccount;
    }
    void TearDown() override
    {
        GVariables::m_iCurrentZone = m_zone;
        GVariables::m_iPellavoId = m_pellavo;
        GVariables::selfInfo->accountId = m_selfAccount;
        // Drained last, after the test body is done with the records it got from decoded().
        platform::ReleasePool::instance().drain();
    }

    static Delivery deliver(const std::string& command, const std::optional<Bytes>& bytes)
    {
        return deliverTo<Rules>(command, bytes);
    }

    // The whole message posts one record of type T, which is handed back.
    template <class T>
    T* decoded(const std::string& command, const Wire& wire)
    {
        // The Delivery ends when this function returns and gives up its hold on the object. Tests
        // get a bare pointer, to be used before TearDown drains the ReleasePool.
        const Delivery d = deliver(command, wire.bytes());
        EXPECT_EQ(d.posts, 1);
        T* record = dynamic_cast<T*>(d.object.get());
        // ASSERT_NE cannot be used in a function that returns a value, so a wrong type is reported
        // here and null is returned. Callers must stop on null themselves. The corpus is seeded
        // only when the record has the expected type.
        EXPECT_NE(record, nullptr);
        if (record)
            seedCorpus(kGame, command, wire.bytes());
        return record;
    }

    // Looks at the post count alone and ignores any whole() marks, so a wire may carry marks from
    // its builder and still be expected to drop.
    static void expectDropped(const std::string& command, const Wire& wire)
    {
        EXPECT_EQ(deliver(command, wire.bytes()).posts, 0);
    }

    // Every cut of the message posts exactly where the message may end, and nothing elsewhere.
    static void sweep(const std::string& command, const Wire& wire)
    {
        // The zone must still be the one the wire was built for. In another zone the same bytes
        // have a different length, and the marks would no longer fit.
        const Bytes whole = wire.bytes();
        // The bound is inclusive, so the uncut message is tried too, and n = 0 tries an empty
        // payload. endsAt() counts the full length as an end even without a mark, so a wire with
        // no marks must post exactly once in the whole sweep.
        for (size_t n = 0; n <= whole.size(); ++n) {
            SCOPED_TRACE("cut at " + std::to_string(n));
            const Delivery d = deliver(command, Bytes(whole.begin(), whole.begin() + static_cast<long>(n)));
            EXPECT_EQ(d.posts, wire.endsAt(n) ? 1 : 0);
            if (d.posts) {
                EXPECT_NE(d.object.get(), nullptr);
            }
        }
    }

private:
    platform::LogCapture m_log;  // every drop logs a line; keep the output readable
    int32_t m_zone = GVariables::m_iCurrentZone;
    int32_t m_pellavo = GVariables::m_iPellavoId;
    int32_t m_selfAccount = GVariables::selfInfo->accountId;
};

using Twins = ::testing::Types<SamRules, TlmnRules>;
// Every TYPED_TEST below is compiled and run once per rule set. A failure is listed under the name
// TwinNames gives, Sam or Tlmn.
TYPED_TEST_SUITE(ShedProtocol, Twins, TwinNames);

}  // namespace

// ---- player records

TYPED_TEST(ShedProtocol, BalanceUpdateKeepsTheLowHalfAndReadsTourMoneyByZone)
{
    using Player = typename TestFixture::Response::PlayerData;
    // Writes infoShort as a full Int although the record keeps 16 bits, and adds the tournament
    // double only on request, so length and zone can be set to disagree.
    const auto update = [](int32_t infoShort, bool tour) {
        Wire w;
        w.text("Lan").dbl(2500.25).i32(5001).i32(11).i32(infoShort).i32(33).i32(22);
        if (tour)
            w.dbl(90.5);
        return w;
    };
    // The zone decides whether tourMoney is read, not the bytes left over. The second row sends
    // the double in zone 0, and the field must stay 0 while the message still posts.
    const struct {
        const char* why;
        int zone;
        Wire wire;
        int16_t infoShort;
        double tourMoney;
    } cases[] = {
        {"outside the tournament", 0, update(4, false), 4, 0},
        {"outside, with bytes to spare", 0, update(4, true), 4, 0},
        {"tournament zone", 3, update(4, true), 4, 90.5},
        {"only the low half of the Int", 0, update(0x0003FFFF, false), -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        GVariables::m_iCurrentZone = c.zone;
        // The base class depends on the type parameter, so decoded needs this-> to be found and
        // the template keyword for its angle bracket to parse.
        Player* p = this->template decoded<Player>("2", c.wire);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->name, "Lan");
        EXPECT_DOUBLE_EQ(p->money, 2500.25);
        EXPECT_EQ(p->accountId, 5001);
        EXPECT_EQ(p->infoA, 11);
        EXPECT_EQ(p->infoC, 33);  // C before B on the wire
        EXPECT_EQ(p->infoB, 22);
        EXPECT_EQ(p->infoShort, c.infoShort);
        EXPECT_DOUBLE_EQ(p->tourMoney, c.tourMoney);
        EXPECT_EQ(p->serverUserId, 0);
    }
    GVariables::m_iCurrentZone = 0;
    this->sweep("2", update(4, false));
    GVariables::m_iCurrentZone = 3;
    this->sweep("2", update(4, true));  // a zone-0 length is short here
}

TYPED_TEST(ShedProtocol, SeatedPlayerCarriesEveryEntryField)
{
    using Player = typename TestFixture::Response::PlayerData;
    // The same entry is eight bytes longer in zone 3. The sweep there also tries the zone 0 length
    // as a cut, which must drop rather than post with tourMoney left at 0.
    for (const int zone : {0, 3}) {
        SCOPED_TRACE(zone);
        GVariables::m_iCurrentZone = zone;
        Wire w;
        head(w, kHai);
        if (zone == 3)
            w.dbl(tourOf(kHai));
        Player* p = this->template decoded<Player>("109", w);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->name, kHai.name);
        EXPECT_EQ(p->serverUserId, kHai.sid);
        EXPECT_EQ(p->vipTier, kHai.vip);
        EXPECT_EQ(p->accountId, kHai.account);
        EXPECT_DOUBLE_EQ(p->money, kHai.money);
        EXPECT_EQ(p->seatIndex, kHai.seat);
        EXPECT_EQ(p->infoText, kHai.infoText);
        EXPECT_EQ(p->infoFlag, kHai.infoFlag);
        EXPECT_DOUBLE_EQ(p->tourMoney, zone == 3 ? tourOf(kHai) : 0.0);
        EXPECT_TRUE(p->hand.empty());
        this->sweep("109", w);
    }
}

// ---- records of a few fixed fields

TYPED_TEST(ShedProtocol, FixedRecordsKeepTheirFieldsInWireOrder)
{
    using R = typename TestFixture::Response;
    // The values in a two-field row differ, so swapped fields fail. The check returns void so that
    // ASSERT_NE may leave it early, and leaving it does not stop the loop below.
    const struct {
        const char* command;
        Wire wire;
        std::function<void(CountedObject*)> check;
    } cases[] = {
        {"104", Wire().text("Bạn bị mời ra khỏi bàn"), [](CountedObject* o) {
             auto* k = dynamic_cast<typename R::KickData*>(o);
             ASSERT_NE(k, nullptr);
             EXPECT_EQ(k->message, "Bạn bị mời ra khỏi bàn");
         }},
        {"106", Wire().i32(5000).i32(15), [](CountedObject* o) {
             auto* c = dynamic_cast<typename R::ConfigData*>(o);
             ASSERT_NE(c, nullptr);
             EXPECT_EQ(c->bet, 5000);  // first on the wire
             EXPECT_EQ(c->turnSeconds, 15);
         }},
        {"110", Wire().i32(103), [](CountedObject* o) {
             auto* p = dynamic_cast<typename R::PlayerData*>(o);
             ASSERT_NE(p, nullptr);
             // The server id is all this message carries, so the other fields of the player
             // record, such as the name, keep their defaults.
             EXPECT_EQ(p->serverUserId, 103);
             EXPECT_EQ(p->name, "");
         }},
        {"111", Wire().i32(103).i32(203), [](CountedObject* o) {
             auto* c = dynamic_cast<typename R::ChangeIdData*>(o);
             ASSERT_NE(c, nullptr);
             EXPECT_EQ(c->firstId, 103);
             EXPECT_EQ(c->secondId, 203);
         }},
        {"115", Wire().i32(104).i32(101), [](CountedObject* o) {
             auto* c = dynamic_cast<typename R::ChangeIdData*>(o);
             ASSERT_NE(c, nullptr);
             EXPECT_EQ(c->firstId, 104);
             EXPECT_EQ(c->secondId, 101);
         }},
        {"117", Wire().i32(-5).i32(70000), [](CountedObject* o) {
             auto* m = dynamic_cast<typename R::MinMaxData*>(o);
             ASSERT_NE(m, nullptr);
             EXPECT_EQ(m->minValue, -5);
             // 70000 does not fit in 16 bits and the minimum is negative, so a short or unsigned
             // read would show.
             EXPECT_EQ(m->maxValue, 70000);
         }},
        {"122", Wire().i32(103), [](CountedObject* o) {
             auto* t = dynamic_cast<typename R::ChangeTurnData*>(o);
             ASSERT_NE(t, nullptr);
             EXPECT_EQ(t->playerId, 103);
             // The branch is discarded when compiled for the other table, whose turn record
             // therefore need not have this field at all.
             if constexpr (isSam<TypeParam>) {
                 EXPECT_FALSE(t->baoTurn);
             }
         }},
        {"123", Wire().i32(104).i32(103), [](CountedObject* o) {
             auto* b = dynamic_cast<typename R::BoLuotData*>(o);
             ASSERT_NE(b, nullptr);
             EXPECT_EQ(b->nextTurnId, 104);
             EXPECT_EQ(b->passerId, 103);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        // The record type changes from row to row, so decoded<T>() cannot be used. The post count
        // and the corpus seed are handled here instead.
        const Delivery d = this->deliver(c.command, c.wire.bytes());
        EXPECT_EQ(d.posts, 1);
        c.check(d.object.get());
        seedCorpus(TestFixture::kGame, c.command, c.wire.bytes());
        this->sweep(c.command, c.wire);
    }
}

TYPED_TEST(ShedProtocol, BaoTurnExistsOnlyAtTheSamTable)
{
    // The payload has the same shape as the one for "122", so the command alone is what sets
    // baoTurn.
    const Wire w = Wire().i32(102);
    if constexpr (isSam<TypeParam>) {
        auto* t = this->template decoded<typename TestFixture::Response::ChangeTurnData>("129", w);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->playerId, 102);
        EXPECT_TRUE(t->baoTurn);
        this->sweep("129", w);
    } else {
        const Delivery d = this->deliver("129", w.bytes());  // not a command of this table
        // One post with a null object is how an unknown command looks. A drop would give 0 posts.
        EXPECT_EQ(d.posts, 1);
        EXPECT_EQ(d.object.get(), nullptr);
    }
}

// ---- the deal and the plays

TYPED_TEST(ShedProtocol, DealGivesTheOwnCardsAndSamsBaoFlagWhenBytesFollow)
{
    using Rules = TypeParam;
    using Start = typename TestFixture::Response::StartGameData;
    // The message may stop after the Int, after the flag and after each card. At the other table
    // the bao argument is ignored and no flag is written, so start(true, {}) is there the same
    // message as the Int alone.
    const auto start = [](std::optional<bool> bao, const Ids& ids) {
        Wire w;
        w.i32(104).whole();
        if (isSam<Rules> && bao)
            w.flag(*bao).whole();
        for (const int32_t id : ids)
            w.i16(static_cast<int16_t>(id)).whole();
        return w;
    };
    const struct {
        const char* why;
        Wire wire;
        bool bao;
        Ids cards;
    } cases[] = {
        {"the Int alone", start(std::nullopt, {}), false, {}},
        {"the flag and no cards", start(true, {}), isSam<Rules>, {}},
        {"a whole deal", start(true, deal(Rules::kHandSize)), isSam<Rules>, deal(Rules::kHandSize)},
        {"a watcher's deal of no cards", start(false, {}), false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Start* s = this->template decoded<Start>("120", c.wire);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->firstTurnId, 104);
        EXPECT_EQ(s->cards, c.cards);
        if constexpr (isSam<Rules>) {
            EXPECT_EQ(s->baoPhase, c.bao);
        }
    }
    // The marks make a shorter deal legal at every card boundary, while a cut inside an id must
    // drop the whole message, not just the last card.
    this->sweep("120", start(true, deal(Rules::kHandSize)));

    Wire dangling = start(true, {});
    dangling.byte(0x05);  // half a card id
    this->expectDropped("120", dangling);
    // One card more than a hand can hold drops the message; the decoder may not keep the first
    // kHandSize cards and post.
    this->expectDropped("120", start(true, deal(Rules::kHandSize + 1)));
    for (const int32_t bad : kHostileIds) {
        SCOPED_TRACE(bad);
        // The bad id stands between two good ones, so checking just the first or the last card
        // would not be enough.
        this->expectDropped("120", start(false, {9, bad, 13}));
    }
}

TYPED_TEST(ShedProtocol, PlayReadsItsCountedCardsThenTheGamesTypeWidth)
{
    using Rules = TypeParam;
    using Danh = typename TestFixture::Response::DanhData;
    // The count is passed apart from the ids so that the two can disagree in the drop cases below.
    const auto play = [](const Ids& ids, int32_t type, int count) {
        Wire w;
        w.i32(104).i32(103).i16(static_cast<int16_t>(count)).ids(ids);
        if (isSam<Rules>)
            w.i16(static_cast<int16_t>(type));
        else
            w.i32(type);
        return w;
    };
    // Each value needs the full width of its table's field: -300 does not fit in a byte, and 70000
    // cut to 16 bits would come out as 4464.
    const int32_t wide = isSam<Rules> ? -300 : 70000;  // only an Int holds 70000
    const struct {
        const char* why;
        Wire wire;
        Ids cards;
        int32_t type;
    } cases[] = {
        {"a pair", play({9, 10}, 2, 2), {9, 10}, 2},
        {"no cards", play({}, 0, 0), {}, 0},
        {"a type of the game's width", play({52}, wide, 1), {52}, wide},
        {"a whole hand", play(deal(Rules::kHandSize), 4, Rules::kHandSize), deal(Rules::kHandSize), 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Danh* d = this->template decoded<Danh>("121", c.wire);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->nextTurnId, 104);
        EXPECT_EQ(d->playerId, 103);
        EXPECT_EQ(d->cards, c.cards);
        EXPECT_EQ(d->playType, c.type);
    }
    // No whole() mark is set, so every shorter cut must drop. That includes the cut right after
    // the third card, where the type is still to come.
    this->sweep("121", play({9, 10, 11}, 3, 3));

    const struct {
        const char* why;
        Wire wire;
    } drops[] = {
        {"negative count", play({}, 2, -1)},
        {"more than a hand", play(deal(Rules::kHandSize + 1), 4, Rules::kHandSize + 1)},
        {"count past the ids", play({9, 10}, 2, 3)},
    };
    for (const auto& c : drops) {
        SCOPED_TRACE(c.why);
        this->expectDropped("121", c.wire);
    }
    for (const int32_t bad : kHostileIds) {
        SCOPED_TRACE(bad);
        this->expectDropped("121", play({9, bad}, 2, 2));
    }
}

// ---- the result

TYPED_TEST(ShedProtocol, ResultRowsFollowEachOtherAndLosersGetCode55)
{
    using Rules = TypeParam;
    using Finish = typename TestFixture::Response::FinishData;
    // The second flag is on the wire only when the first is true, so a cut between the two must
    // drop. The Sam table writes no flags, which puts the mark at length 0: an empty payload is
    // then a whole result with no rows.
    const auto opening = [](bool first, bool second) {
        Wire w;
        if (!isSam<Rules>) {
            w.flag(first);
            if (first)
                w.flag(second);
        }
        return w.whole();
    };
    // Appends to the caller's wire, hence the explicit reference return type. The code is written
    // for a win only, and for a loss the argument is ignored.
    const auto row = [](Wire& w, const std::string& name, const Ids& ids, bool won, int16_t code) -> Wire& {
        w.text(name).text(name + " thua").dbl(won ? 900 : -300).i16(static_cast<int16_t>(ids.size())).ids(ids).flag(won);
        if (won)
            w.i16(code);
        return w.whole();
    };

    // {false, true} is left out because the second flag cannot be sent without the first. At the
    // Sam table all three runs use the same bytes.
    const struct {
        bool first, second;
    } flags[] = {{false, false}, {true, false}, {true, true}};
    for (const auto& f : flags) {
        SCOPED_TRACE(testing::Message() << f.first << f.second);
        Wire w = opening(f.first, f.second);
        row(w, "Lan", {5, 6}, false, 0);  // no code follows a loss: the next row starts right after the Bool
        row(w, "Hải", {}, true, 52);
        Finish* fin = this->template decoded<Finish>("124", w);
        ASSERT_NE(fin, nullptr);
        ASSERT_EQ(fin->rows.size(), 2u);
        EXPECT_EQ(fin->rows[0]->name, "Lan");
        EXPECT_EQ(fin->rows[0]->label, "Lan thua");
        EXPECT_DOUBLE_EQ(fin->rows[0]->moneyChange, -300);
        EXPECT_EQ(fin->rows[0]->cards, (Ids{5, 6}));
        EXPECT_FALSE(fin->rows[0]->won);
        // Nothing on the wire says 55 here: the decoder fills it in for a row that was not won.
        EXPECT_EQ(fin->rows[0]->resultCode, 55);
        EXPECT_EQ(fin->rows[1]->name, "Hải");
        EXPECT_TRUE(fin->rows[1]->won);
        EXPECT_EQ(fin->rows[1]->resultCode, 52);
        if constexpr (!isSam<Rules>) {
            EXPECT_EQ(fin->firstFlag, f.first);
            EXPECT_EQ(fin->secondFlag, f.second);
        }
        this->sweep("124", w);
    }

    Wire crowded = opening(true, true);
    // The inclusive bound writes kSeats + 1 rows. Too many result rows drop the message, unlike a
    // table snapshot, which seats the entries that fit and posts.
    for (int i = 0; i <= Rules::kSeats; ++i)
        row(crowded, "p" + std::to_string(i), {}, false, 0);
    this->expectDropped("124", crowded);

    // Written by hand because row() takes the count from the size of the ids and so cannot send a
    // negative one.
    Wire negative = opening(false, false);
    negative.text("Lan").text("").dbl(0).i16(-1).flag(false);
    this->expectDropped("124", negative);

    Wire overfull = opening(false, false);
    row(overfull, "Lan", deal(Rules::kHandSize + 1), false, 0);
    this->expectDropped("124", overfull);

    for (const int32_t bad : kHostileIds) {
        SCOPED_TRACE(bad);
        Wire w = opening(false, false);
        row(w, "Lan", {5, bad}, true, 52);
        this->expectDropped("124", w);
    }
}

// ---- the snapshot on joining

namespace {

// Says what one player contributes to a running snapshot. runningTable() decides which parts go on
// the wire: own is used for the own entry of a participant, and count at the Sam table for every
// other entry.
struct Entry {
    Seat seat;
    std::optional<int32_t> secondsLeft;  // in turn when set
    int16_t count = 0;                   // Sâm: cards of a player whose ids are not sent
    Ids own;                             // the own participant's ids
};

// A waiting table sends neither the participant flag nor a board, so the entries follow the
// playing flag at once. The mark before the loop makes a table without players whole, and the one
// inside it lets the list end after any entry.
template <class Rules>
Wire waitingTable(const std::vector<Seat>& seats, bool tour)
{
    Wire w;
    w.i32(5000).i32(20).i32(77).flag(false).whole();
    for (const Seat& s : seats) {
        head(w, s);
        if (tour)
            w.dbl(tourOf(s));
        w.whole();
    }
    return w;
}

// Per entry the order is: the head, the turn flag, the seconds if in turn, the hand part, then the
// tournament money. The hand part varies in length, so a misread hand shifts everything after it,
// which is why the tests also look at later fields.
template <class Rules>
Wire runningTable(bool participant, const Ids& board, const std::vector<Entry>& entries, bool tour,
                  std::optional<int32_t> boardBytes = std::nullopt)  // a byte count of its own, else the board's
{
    Wire w;
    w.i32(5000).i32(20).i32(77).flag(true).flag(participant);
    // The board is preceded by its size in bytes, not in ids: three ids give 6. boardBytes
    // replaces that number without touching the ids, which is how the drop cases make the two
    // disagree.
    w.i32(boardBytes.value_or(static_cast<int32_t>(board.size() * 2))).ids(board).whole();
    for (const Entry& e : entries) {
        head(w, e.seat).flag(e.secondsLeft.has_value());
        if (e.secondsLeft)
            w.i32(*e.secondsLeft);
        // A watcher gets no ids, not even for an entry with the own account. Both conditions must
        // hold here just as in the decoder, or the two would read the entry differently.
        const bool own = participant && e.seat.account == kOwnAccount;
        // The Sam table sends a count for every entry and adds ids for the own one. The other
        // table sends a count and ids for the own entry and nothing at all for the rest.
        if (isSam<Rules>) {
            w.i16(own ? static_cast<int16_t>(e.own.size()) : e.count);
            if (own)
                w.ids(e.own);
        } else if (own) {
            w.i16(static_cast<int16_t>(e.own.size())).ids(e.own);
        }
        if (tour)
            w.dbl(tourOf(e.seat));
        w.whole();
    }
    return w;
}

}  // namespace

TYPED_TEST(ShedProtocol, WaitingSnapshotListsEntriesWithoutHands)
{
    using Rules = TypeParam;
    using Join = typename TestFixture::Response::JoinTableData;
    for (const bool tour : {false, true}) {
        SCOPED_TRACE(tour ? "tournament" : "plain zone");
        GVariables::m_iCurrentZone = tour ? 3 : 0;
        // kOwn is in the list although no hands are dealt, so its hand must stay empty as well:
        // matching the account is not enough while the table waits.
        const Wire w = waitingTable<Rules>({kLan, kOwn, kHai}, tour);
        Join* t = this->template decoded<Join>("108", w);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->bet, 5000);
        EXPECT_EQ(t->turnSeconds, 20);
        EXPECT_EQ(t->spareValue, 77);
        EXPECT_FALSE(t->playing);
        EXPECT_FALSE(t->participant);
        EXPECT_EQ(t->turnHolderId, 0);
        EXPECT_EQ(t->secondsLeft, 0);
        EXPECT_TRUE(t->board.empty());
        ASSERT_EQ(t->players.size(), 3u);
        const Seat* seats[] = {&kLan, &kOwn, &kHai};
        for (size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const auto* p = t->players[i];
            EXPECT_EQ(p->name, seats[i]->name);
            EXPECT_EQ(p->serverUserId, seats[i]->sid);
            EXPECT_EQ(p->infoShort, seats[i]->infoShort);
            EXPECT_EQ(p->seatIndex, seats[i]->seat);
            EXPECT_DOUBLE_EQ(p->tourMoney, tour ? tourOf(*seats[i]) : 0.0);
            EXPECT_TRUE(p->hand.empty());
        }
        this->sweep("108", w);
    }
}

// More entries than seats: the table opens with the seats that fit, in list order; the rest are
// read past, never seated, their turn flag ignored, and the log says how many.
TYPED_TEST(ShedProtocol, SnapshotsSeatTheEntriesThatFitAndLogTheRest)
{
    using Rules = TypeParam;
    using Join = typename TestFixture::Response::JoinTableData;
    const std::vector<Seat> crowd = {kLan, kOwn, kHai, kMai, kVy, kTam};
    std::vector<Entry> running;
    for (const Seat& s : crowd)
        running.push_back({s, {}, 1, {}});
    // The seconds are on the wire only for a flagged entry, so the decoder still has to read the
    // flag of an unseated player to find where the entry's remaining fields are.
    running.back().secondsLeft = 7;  // the one past every table's seats holds the turn
    const struct {
        const char* why;
        Wire wire;
    } cases[] = {
        {"waiting", waitingTable<Rules>(crowd, true)},
        {"running", runningTable<Rules>(false, {}, running, true)},
    };
    GVariables::m_iCurrentZone = 3;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // A new capture for each case, so the line logged for the waiting table cannot satisfy the
        // check for the running one.
        platform::LogCapture log;
        Join* t = this->template decoded<Join>("108", c.wire);
        ASSERT_NE(t, nullptr);
        ASSERT_EQ(static_cast<int>(t->players.size()), Rules::kSeats);
        for (int i = 0; i < Rules::kSeats; ++i) {
            EXPECT_EQ(t->players[static_cast<size_t>(i)]->serverUserId, crowd[static_cast<size_t>(i)].sid);
            EXPECT_DOUBLE_EQ(t->players[static_cast<size_t>(i)]->tourMoney, tourOf(crowd[static_cast<size_t>(i)]));
        }
        EXPECT_EQ(t->turnHolderId, 0) << "no unseated player holds the turn";
        // The log must name the exact surplus: six entries at a table with four seats would give
        // 2.
        const int past = static_cast<int>(crowd.size()) - Rules::kSeats;
        EXPECT_TRUE(log.contains("lists " + std::to_string(past) + " more players than seats")) << ::testing::PrintToString(log.lines());
        // The marks cover the surplus entries too. A cut inside a player who will not be seated
        // still drops the whole message.
        this->sweep("108", c.wire);
    }
}

TYPED_TEST(ShedProtocol, RunningSnapshotTakesTheFlaggedEntrysTurnWhereverItStands)
{
    using Rules = TypeParam;
    using Join = typename TestFixture::Response::JoinTableData;
    // The holder is given by the entry's sid, not its account or place in the list. With nobody
    // flagged, both holder and seconds stay 0. With two flagged, the later entry replaces both
    // values, so kHai's 103 goes with 5 and never with kLan's 12.
    const struct {
        const char* why;
        std::vector<Entry> entries;
        int32_t holder;
        int32_t left;
    } cases[] = {
        {"first in turn", {{kLan, 12, 4, {}}, {kOwn, {}, 0, {}}, {kHai, {}, 3, {}}}, kLan.sid, 12},
        {"last in turn", {{kLan, {}, 4, {}}, {kOwn, {}, 0, {}}, {kHai, 7, 3, {}}}, kHai.sid, 7},
        {"nobody in turn", {{kLan, {}, 4, {}}, {kHai, {}, 3, {}}}, 0, 0},
        {"two flagged: the last wins", {{kLan, 12, 4, {}}, {kHai, 5, 3, {}}}, kHai.sid, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Join* t = this->template decoded<Join>("108", runningTable<Rules>(false, {}, c.entries, false));
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(t->playing);
        EXPECT_EQ(t->turnHolderId, c.holder);
        EXPECT_EQ(t->secondsLeft, c.left);
        EXPECT_EQ(t->players.size(), c.entries.size());
    }
}

TYPED_TEST(ShedProtocol, RunningSnapshotBoardIsEvenBoundedAndHoldsOnlyCardsAndSeparators)
{
    using Rules = TypeParam;
    using Join = typename TestFixture::Response::JoinTableData;
    const std::vector<Entry> one = {{kLan, {}, 4, {}}};
    // -1 separates the sets on the board and is kept in the decoded list. The two-set board also
    // uses 1 and 52, the lowest and highest valid cards.
    const struct {
        const char* why;
        Ids board;
    } boards[] = {{"empty", {}}, {"three ids", {5, -1, 9}}, {"two sets", {1, 2, -1, 49, 50, 51, 52}}};
    for (const auto& c : boards) {
        SCOPED_TRACE(c.why);
        Join* t = this->template decoded<Join>("108", runningTable<Rules>(false, c.board, one, false));
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->board, c.board);
        ASSERT_EQ(t->players.size(), 1u);
        EXPECT_EQ(t->players[0]->name, "Lan");  // the entries start right after the board
    }
    const struct {
        const char* why;
        Ids board;
        // In the last three rows this matches the real size of the ids, so those messages can be
        // refused only for the id itself. In the first three it is the number that is wrong.
        int32_t bytes;
    } drops[] = {
        {"odd byte count", {5, 6, 7}, 5},  // a walk to the end would take three ids and post
        {"count past the message", {5, 6, 7}, 4000},
        {"negative count", {}, -2},
        {"no card 0", {5, 0}, 4},
        {"no card 53", {53}, 2},
        {"-2 is no separator", {5, -2, 9}, 6},
    };
    for (const auto& c : drops) {
        SCOPED_TRACE(c.why);
        this->expectDropped("108", runningTable<Rules>(false, c.board, one, false, c.bytes));
    }
}

TYPED_TEST(ShedProtocol, RunningSnapshotGivesTheOwnHandByAccountAndOthersFaceDown)
{
    using Rules = TypeParam;
    using Join = typename TestFixture::Response::JoinTableData;
    constexpr int kHand = Rules::kHandSize;
    const Ids mine = {3, 17, 30, 44};
    // kOwn has count 4 as well as four ids, so its hand is four long at the Sam table whether or
    // not the ids are sent. What differs is whether the cards are known or face down.
    const std::vector<Entry> entries = {{kLan, {}, 7, {}}, {kOwn, 9, 4, mine}, {kHai, {}, 0, {}}};
    // The seats find the own entry by the web sign-in's account id; the profile record may
    // still name another account, and must not decide whose ids are on the wire.
    GVariables::selfInfo->accountId = kLan.account;

    for (const bool tour : {false, true}) {
        for (const bool participant : {true, false}) {
            SCOPED_TRACE(testing::Message() << (participant ? "participant" : "watcher") << (tour ? ", tournament" : ""));
            GVariables::m_iCurrentZone = tour ? 3 : 0;
            const Wire w = runningTable<Rules>(participant, {5, 6, -1, 9}, entries, tour);
            Join* t = this->template decoded<Join>("108", w);
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->participant, participant);
            ASSERT_EQ(t->players.size(), 3u);
            const auto* lan = t->players[0];
            const auto* own = t->players[1];
            const auto* hai = t->players[2];
            if (participant) {
                EXPECT_EQ(own->hand, mine);
                EXPECT_EQ(own->handCount, 4);
            } else {
                // The round brackets matter: Ids(4, -1) is four face-down cards, while Ids{4, -1}
                // would be a list of two ids.
                EXPECT_EQ(own->hand, Ids(isSam<Rules> ? 4 : kHand, -1));
            }
            if constexpr (isSam<Rules>) {  // each entry's count, face down
                EXPECT_EQ(lan->hand, Ids(7, -1));
                EXPECT_EQ(lan->handCount, 7);
                EXPECT_TRUE(hai->hand.empty());
            } else {  // nothing on the wire: always a whole hand
                EXPECT_EQ(lan->hand, Ids(kHand, -1));
                EXPECT_EQ(lan->handCount, kHand);
                EXPECT_EQ(hai->hand, Ids(kHand, -1));
            }
            // The turn and the last entry's tournament money are checked because both depend on
            // each hand part being read at its right length.
            EXPECT_EQ(t->turnHolderId, kOwn.sid);
            EXPECT_EQ(t->secondsLeft, 9);
            EXPECT_DOUBLE_EQ(hai->tourMoney, tour ? tourOf(kHai) : 0.0);
            this->sweep("108", w);
        }
    }
}

TYPED_TEST(ShedProtocol, RunningSnapshotDropsHostileHands)
{
    using Rules = TypeParam;
    constexpr int kHand = Rules::kHandSize;
    // Each row spoils one thing in an otherwise whole message. The last row spoils the count of
    // the sixth entry, so being past the seats must not spare an entry from the bounds check.
    const struct {
        const char* why;
        bool participant;
        std::vector<Entry> entries;
        bool samOnly;
    } drops[] = {
        {"own hand larger than a deal", true, {{kOwn, {}, 0, deal(kHand + 1)}}, false},
        {"own card 0", true, {{kOwn, {}, 0, {5, 0}}}, false},
        {"own card 53", true, {{kOwn, {}, 0, {53}}}, false},
        {"own card face down", true, {{kOwn, {}, 0, {-1, 5}}}, false},
        {"another player's count past a deal", false, {{kLan, {}, static_cast<int16_t>(kHand + 1), {}}}, true},
        {"a negative count", false, {{kLan, {}, -1, {}}}, true},
        {"a count of 32767", true, {{kLan, {}, 32767, {}}}, true},
        {"a hostile count past the seats", false,
         {{kLan, {}, 1, {}}, {kOwn, {}, 1, {}}, {kHai, {}, 1, {}}, {kMai, {}, 1, {}}, {kVy, {}, 1, {}}, {kTam, {}, -1, {}}},
         true},
    };
    for (const auto& c : drops) {
        if (c.samOnly && !isSam<Rules>)
            continue;  // Tiến lên sends no count for the others
        SCOPED_TRACE(c.why);
        this->expectDropped("108", runningTable<Rules>(c.participant, {}, c.entries, false));
    }
    // A count at the bound is still whole.
    const Entry full = {kLan, {}, static_cast<int16_t>(kHand), {}};
    // Pairs with the kHand + 1 row above to fix the limit as inclusive: a count of exactly
    // kHandSize must post.
    EXPECT_EQ(this->deliver("108", runningTable<Rules>(false, {}, {full}, false).bytes()).posts, 1);
}

// ---- dispatch

TYPED_TEST(ShedProtocol, UnknownCommandsPostBareAndDataCommandsWithoutDataDrop)
{
    const Bytes some = Wire().i32(1).bytes();
    for (const char* command : {"116", "999", "client_lobbyHandler"}) {
        SCOPED_TRACE(command);
        for (const bool withData : {false, true}) {
            // std::optional<Bytes> is spelled out because the two arms of the conditional need a
            // common type with std::nullopt.
            const Delivery d = this->deliver(command, withData ? std::optional<Bytes>(some) : std::nullopt);
            EXPECT_EQ(d.posts, 1);
            EXPECT_EQ(d.object.get(), nullptr);
        }
    }
    // Commands the decoder knows and needs data for. With no buffer they must give 0 posts, not
    // the bare post of an unknown command, since an observer would then be called with a null
    // record.
    std::vector<std::string> withData = {"2", "104", "106", "108", "109", "110", "111", "115", "117", "120", "121",
                                         "122", "123", "124", "client_listWaitingHandlerRs", "check_reconnect",
                                         "error_rs", "info_player_rs", "timetour_rs"};
    if (isSam<TypeParam>)
        withData.push_back("129");
    for (const std::string& command : withData) {
        SCOPED_TRACE(command);
        EXPECT_EQ(this->deliver(command, std::nullopt).posts, 0);
    }
    // A server command must not pass for one of the client's own events.
    EXPECT_EQ(this->deliver("EVENT_KICK", some).posts, 0);
}

TYPED_TEST(ShedProtocol, SharedCommandsPostTheHallsRecords)
{
    const struct {
        const char* command;
        Wire wire;
        // Each check tests the cast before reading a field, so a wrong record type gives false and
        // not a crash. One field per record is enough to show that the payload was decoded.
        std::function<bool(CountedObject*)> isRecord;
    } cases[] = {
        {"error_rs", Wire().flag(true).text("105").text("Không đủ tiền"),
         [](CountedObject* o) { auto* e = dynamic_cast<ErrorData*>(o); return e && e->message == "Không đủ tiền"; }},
        {"check_reconnect", Wire().text("Quay lại?").text("sam_12"),
         [](CountedObject* o) { auto* r = dynamic_cast<RemindData*>(o); return r && r->roomName == "sam_12"; }},
        {"timetour_rs", Wire().i32(1).dbl(3600),
         [](CountedObject* o) { auto* t = dynamic_cast<TourData*>(o); return t && t->secondsLeft == 3600; }},
        {"info_player_rs", Wire().text("Lan").dbl(5).i32(1).i32(3).i32(2).i32(7).i32(5001).i32(101).i32(2),
         [](CountedObject* o) { auto* u = dynamic_cast<SFSUserInfoData*>(o); return u && u->serverUserId == 101; }},
        {"client_listWaitingHandlerRs",
         Wire().whole().text("Mai").dbl(9).i32(104).i32(5004).i32(0).flag(true).whole()
             .text("Vy").dbl(8).i32(105).i32(5005).i32(0).flag(false).i32(1).i32(2),
         [](CountedObject* o) { auto* l = dynamic_cast<ListWaitingData*>(o); return l && l->players.size() == 2; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        const Delivery d = this->deliver(c.command, c.wire.bytes());
        EXPECT_EQ(d.posts, 1);
        EXPECT_TRUE(c.isRecord(d.object.get()));
        seedCorpus(TestFixture::kGame, c.command, c.wire.bytes());
        this->sweep(c.command, c.wire);
    }
}

// ---- routing and the corpus

TEST(ShedRouting, TheCurrentSceneChoosesTheTwin)
{
    // This test does not use the ShedProtocol fixture, so it sets up its own log capture and
    // drains the ReleasePool itself, before and after.
    platform::LogCapture log;
    platform::ReleasePool::instance().drain();
    const struct {
        int scene;
        bool baoTurn;  // Sâm decodes "129"; Tiến lên does not know it
    } cases[] = {{12, true}, {14, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        // The connection reads the current scene to choose the decoder, so it must be set before
        // OnExtensionResponse is called.
        Singleton<SceneManager>::getInstance()->m_iCurrentScene = c.scene;
        auto params = platform::ParamObject::create();
        auto buffer = PayloadBuffer::create();
        buffer->writeInt(102);
        params->putBuffer(platform::ParamObject::kData, buffer);
        Retained<CountedObject> posted;
        int posts = 0;
        int token = 0;
        platform::NoticeBoard::instance().addObserver(&token, "129", [&](CountedObject* o) { ++posts; posted = o; });
        // Enters one step earlier than the other tests, with the payload wrapped in a ParamObject
        // under kData, so the unwrapping and the choice of decoder are exercised too.
        Singleton<SFSConnection>::getInstance()->OnExtensionResponse("129", params);
        platform::NoticeBoard::instance().removeAllObservers(&token);
        // Both scenes post once, so the count cannot tell the decoders apart. The record does:
        // scene 12 gives a Sam turn record, scene 14 a bare post.
        EXPECT_EQ(posts, 1);
        auto* turn = dynamic_cast<SheddingChangeTurnData<SamRules>*>(posted.get());
        EXPECT_EQ(turn != nullptr, c.baoTurn);
        if (turn) {
            EXPECT_TRUE(turn->baoTurn);
        }
    }
    Singleton<SceneManager>::getInstance()->m_iCurrentScene = 0;
    platform::ReleasePool::instance().drain();
}

// The committed seeds are whole messages each decoder still takes (in one zone or the other).
TEST(ShedCorpus, SeedsAreWholeMessages)
{
    // Saved by hand, as no fixture does it here. The own account has to match kOwnAccount, because
    // a snapshot seed may hold the own player's ids and would be read at the wrong length under
    // another account.
    const int32_t zone = GVariables::m_iCurrentZone;
    const int32_t pellavo = GVariables::m_iPellavoId;
    GVariables::m_iPellavoId = kOwnAccount;
    int seeds = 0;
    for (const char* game : {"sam", "tlmn"}) {
        const std::filesystem::path dir =
            std::filesystem::path(ORVANTA_SOURCE_DIR) / "fuzz" / "corpus" / (std::string(game) + "_sfsresponse");
        ASSERT_TRUE(std::filesystem::is_directory(dir)) << dir;
        for (const auto& file : std::filesystem::directory_iterator(dir)) {
            SCOPED_TRACE(file.path().string());
            std::ifstream in(file.path(), std::ios::binary);
            const Bytes raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            ASSERT_FALSE(raw.empty());
            // Checked before the slices below, which would otherwise run past the end. With a
            // first byte of 3, the file needs at least 4 bytes.
            ASSERT_GE(raw.size(), 1u + raw[0]);
            const std::string command(raw.begin() + 1, raw.begin() + 1 + raw[0]);
            const Bytes payload(raw.begin() + 1 + raw[0], raw.end());
            bool taken = false;
            // A seed does not record the zone it was made in, and a message with tournament money
            // is longer than one without. Being accepted in either zone is enough.
            for (const int32_t z : {0, 3}) {
                GVariables::m_iCurrentZone = z;
                const Delivery d = std::string(game) == "sam" ? deliverTo<SamRules>(command, payload)
                                                              : deliverTo<TlmnRules>(command, payload);
                // A null object does not count, so a seed whose command the decoder does not know
                // fails even though it posts.
                taken = taken || (d.posts == 1 && d.object.get() != nullptr);
            }
            EXPECT_TRUE(taken) << command;
            ++seeds;
        }
    }
    // Without this, empty corpus directories would let the test pass without having decoded
    // anything.
    EXPECT_GT(seeds, 0);
    GVariables::m_iCurrentZone = zone;
    GVariables::m_iPellavoId = pellavo;
    platform::ReleasePool::instance().drain();
}
