/*
 * Feeds raw server messages to the parser and checks what reaches the notice board: one post under
 * the command's name, or none at all. The fixture observes a list of names and collects each post
 * with its record, so a cut field, a bad count or a value out of range must leave that list empty.
 * Later tests cover the records' lifetime, the router in front of the parser and the seed files of
 * the fuzz target. The board, the spectator flag, the request tap and the current scene are shared
 * between tests and have to be put back.
 */
#include "games/xito/XITO_SFSResponse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "core/SceneManager.h"
#include "core/Singleton.h"
#include "games/xito/XITO_DrawData.h"
#include "games/xito/XITO_GameScene.h"
#include "games/xito/XITO_JoinTableData.h"
#include "games/xito/XITO_StartGameData.h"
#include "games/xito/XITO_ToData.h"
#include "net/SFSConnection.h"
#include "platform/base/CountedObject.h"
#include "platform/base/DebugLog.h"
#include "platform/base/ReleasePool.h"
#include "platform/notice/NoticeBoard.h"
#include "platform/testing/TestHost.h"
#include "tests/games/xito/XitoFixtures.h"

using platform::CountedObject;
using platform::ParamObject;
using platform::PayloadBuffer;
using platform::Retained;
using xito_test::Bytes;
using xito_test::Fixture;
using xito_test::Msg;

namespace {

using Ints = std::vector<int32_t>;

// Every command this table hears, some that only look like one, and names of client events.
const char* const kNames[] = {
    "123", "118", "115", "120", "client_listWaitingHandlerRs", "129", "114", "119", "127", "128", "109",
    "110", "111", "126", "103", "107", "error_rs", "info_player_rs", "timetour_rs", "108", "102", "200",
    "", "%s%n", "EVENT_KICK", "EVENT_NETWORK_CONNECTION_LOST", "NOTI_TALA_U", "SFS_LOGIN_ERROR", "IAP_SUCESSFULL",
};

// A post under a name missing from kNames goes unseen here, so a new command must be added there
// before its tests mean anything.
class XitoParseTest : public ::testing::Test {
protected:
    // The record may be null, since some commands are posted without an object.
    struct Post {
        std::string name;
        Retained<CountedObject> record;  // an observer that keeps what it was given
    };

    void SetUp() override
    {
        // The lambda copies the name pointer, which stays valid because the names are literals.
        // The fixture itself is the observer's key, so one call in TearDown takes them all off.
        for (const char* name : kNames)
            platform::NoticeBoard::instance().addObserver(
                this, name, [this, name](CountedObject* o) { posts.push_back({name, Retained<CountedObject>(o)}); });
    }
    void TearDown() override
    {
        // The observers go first because they hold this fixture's address. The posts are let go
        // before the pool is drained, so that records waiting in it can be freed by this test and
        // not by a later one.
        platform::NoticeBoard::instance().removeAllObservers(this);
        posts.clear();
        // A static shared by the whole program; one test below switches it, and the others must
        // find it as a spectator's.
        XITO_GameScene::isSpec = true;
        platform::ReleasePool::instance().drain();
    }

    static XITO_SFSResponse& parser() { return *Singleton<XITO_SFSResponse>::getInstance(); }
    // Takes a pointer and a size so that a test can pass just the first n bytes of a message.
    void parse(const std::string& command, const uint8_t* data, size_t size)
    {
        parser().parse(command, std::make_shared<PayloadBuffer>(data, size));
    }
    void parse(const Msg& m) { parse(m.command, m.bytes().data(), m.bytes().size()); }
    // How many records one message posts: 0 dropped, 1 posted.
    size_t postsOf(const Msg& m)
    {
        // Cleared first, so after a call posts[0] belongs to this message and to no earlier one.
        posts.clear();
        parse(m);
        return posts.size();
    }

    platform::testing::TestHost host;
    platform::LogCapture log;  // drops are logged; keeps the run quiet
    std::vector<Post> posts;
};

}  // namespace

TEST_F(XitoParseTest, EveryMessagePostsOneRecordUnderItsCommandWithEveryFieldInWireOrder)
{
    for (const Fixture& f : xito_test::fixtures()) {
        SCOPED_TRACE(f.name);
        posts.clear();
        parse(f.msg);
        // Exactly one: this catches a message posted twice as well as one that was dropped.
        ASSERT_EQ(posts.size(), 1u);
        EXPECT_EQ(posts[0].name, f.msg.command);
        f.check(posts[0].record.get());
    }
}

// A cut inside a field, an entry or a counted list drops the message; a cut
// between two entries of a list read to the end, or before the own cards of
// "129", is a whole message with fewer entries.
TEST_F(XitoParseTest, EveryCutOfEveryMessageIsDroppedUnlessItFallsBetweenEntries)
{
    for (const Fixture& f : xito_test::fixtures()) {
        const Bytes& whole = f.msg.bytes();
        // n is the number of bytes kept, from none to all but the last. A "128" is one Int, so its
        // cuts at 0 to 3 all drop it. In a "127" with a count of 2, stopping after the first
        // entry, at 2 + 6 = 8 bytes, drops it too, as the count still asks for another.
        for (size_t n = 0; n < whole.size(); ++n) {
            SCOPED_TRACE(f.name + " cut at " + std::to_string(n));
            posts.clear();
            parse(f.msg.command, whole.data(), n);
            // cuts pairs a length that still makes a whole message with the number of entries it
            // then holds; a length not found there must post nothing.
            const auto cut = std::find_if(f.msg.cuts.begin(), f.msg.cuts.end(), [&](const auto& c) { return c.first == n; });
            if (cut == f.msg.cuts.end()) {
                EXPECT_TRUE(posts.empty());
                continue;
            }
            ASSERT_EQ(posts.size(), 1u);
            EXPECT_EQ(posts[0].name, f.msg.command);
            // A fixture that lists cuts must also give the function that counts the entries of its
            // record.
            ASSERT_TRUE(f.entries);
            EXPECT_EQ(f.entries(posts[0].record.get()), cut->second);
        }
    }
}

TEST_F(XitoParseTest, WithoutDataOnlyCommandsThatCarryNothingArePosted)
{
    for (const Fixture& f : xito_test::fixtures()) {
        SCOPED_TRACE(f.name);
        // The fixtures are messages with fields, so a null buffer leaves them nothing to decode.
        // "103" and "107" carry none and are tried separately below.
        parser().parse(f.msg.command, nullptr);
    }
    EXPECT_TRUE(posts.empty());
    EXPECT_TRUE(log.hasLine("XITO parse 123: no data, dropped")) << (log.lines().empty() ? "" : log.lines()[0]);

    // "103", "107" and commands of no decoder: posted with no object, nothing read.
    const Bytes junk{0x00, 0x01, 0x02};
    for (const char* command : {"103", "107", "200", "102", "", "%s%n"}) {
        SCOPED_TRACE(command);
        // With and without bytes the outcome has to be the same: a post with a null record, and
        // the buffer's read position still at 0.
        for (bool withData : {false, true}) {
            posts.clear();
            auto buffer = withData ? PayloadBuffer::create(junk) : nullptr;
            parser().parse(command, buffer);
            ASSERT_EQ(posts.size(), 1u);
            EXPECT_EQ(posts[0].name, command);
            EXPECT_EQ(posts[0].record.get(), nullptr);
            if (buffer) {
                EXPECT_EQ(buffer->position(), 0u);
            }
        }
    }
}

// The server's command shares the board with the client's own events: one
// named like them must never reach their observers.
TEST_F(XitoParseTest, ACommandNamedLikeAClientEventIsNeverPosted)
{
    const std::vector<Fixture> all = xito_test::fixtures();
    // error refers into all, which has to stay alive as long as it is used. The fixture list must
    // keep an entry named "error", since the search result is used directly.
    const Fixture& error = *std::find_if(all.begin(), all.end(), [](const Fixture& f) { return f.name == "error"; });
    for (const char* command : {"EVENT_KICK", "EVENT_NETWORK_CONNECTION_LOST", "NOTI_TALA_U", "SFS_LOGIN_ERROR",
                                "IAP_SUCESSFULL"}) {
        SCOPED_TRACE(command);
        // These bytes decode under their own command, so the drop comes from the name and not from
        // bad data. The null buffer is tried too, because unknown commands are posted without
        // data.
        parse(command, error.msg.bytes().data(), error.msg.bytes().size());
        parser().parse(command, nullptr);
    }
    EXPECT_TRUE(posts.empty());
    EXPECT_TRUE(log.contains("dropped a server command named like a client event: EVENT_KICK"));
}

TEST_F(XitoParseTest, CardListTextEndsEveryNumberWithAComma)
{
    const struct {
        const char* text;
        Ints cards;
    } cases[] = {
        {"3,17,", {3, 17}},
        {"3,17", {3}},          // the number after the last comma is lost
        {"", {}},
        {"24", {}},
        {",", {0}},
        {"12,,x7,-1,", {12, 0, 0, -1}},  // no digits read as 0
        {" 5,99999999999,", {5, 0}},     // too large for an Int: 0 as well
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Msg m("123");
        // The true in the header says that a hand is running, which adds a flag and the card text
        // to each player's entry; with false the text under test would not be read.
        m.i(1000).i(0).i(0).i(5).b(true).i(15).s(1);
        m.s(2).b(false).i(0).i(500).i(5).t("An").d(100).t("").b(true).t(c.text).s(0);
        posts.clear();
        parse(m);
        ASSERT_EQ(posts.size(), 1u);
        auto* d = dynamic_cast<XITO_JoinTableData*>(posts[0].record.get());
        ASSERT_NE(d, nullptr);
        ASSERT_EQ(d->players.size(), 1u);
        EXPECT_EQ(d->players[0]->cards, c.cards);
    }
}

// The table indexes five seats and 28 card faces and adds money up: a message
// holding anything else is corrupt and is dropped whole.
TEST_F(XitoParseTest, SeatsCardsAndMoneyOutsideTheTableDropTheMessage)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // With asOther the count of players is 0, so the same entry lands among the others, where the
    // seat number isn't checked but the money still is.
    auto joinWith = [](int16_t seat, double money, bool asOther) {
        Msg m("123");
        m.i(1000).i(0).i(0).i(5).b(false).i(15).s(asOther ? 0 : 1);
        m.s(seat).b(false).i(0).i(500).i(5).t("An").d(money).t("").s(0);
        return m;
    };
    auto sitWith = [](int16_t seat, double money) {
        Msg m("120");
        m.i(0).s(seat).b(false).i(0).i(500).i(5).t("An").d(money).b(false).t("").s(0);
        return m;
    };
    // One player and two own cards. The tested card comes first and a valid 0 follows, so nothing
    // else can cause the drop.
    auto startWith = [](int16_t seat, double money, int16_t card) {
        Msg m("129");
        m.i(0).s(1).s(seat).i(5).i(500).d(money).s(2).s(card).s(0);
        return m;
    };
    auto resultWith = [](double money, int16_t hole) {
        Msg m("126");
        m.i(0).s(1).s(3).i(5).i(500).d(money).s(hole).t("Thắng! Sảnh");
        return m;
    };
    auto pick = [](const char* command, int16_t card) {
        Msg m(command);
        m.i(5).s(card);
        return m;
    };
    // The first entry is valid and the tested card sits in the second, which shows that a late
    // fault still drops the whole message.
    auto draw = [](int16_t card) {
        Msg m("127");
        m.s(2).i(5).s(0).i(7).s(card);
        return m;
    };
    // Each of the three amounts gets a bad value in turn below, so a check left out for one of
    // them is noticed. Negative amounts pass; the demand is that they are finite.
    auto call = [](double amount, double cap, double pot) {
        Msg m("110");
        m.i(5).d(amount).d(cap).d(pot);
        return m;
    };
    auto raise = [](double callPart, double amount) {
        Msg m("111");
        m.i(5).d(callPart).d(1000).i(-1).d(3000).d(amount);
        return m;
    };
    // Cards run from 0 to 27, with -1 where a card is face down or absent, and seats from 1 to 5.
    // Rows stand just inside and just outside these limits, because an off-by-one here would index
    // past the table's arrays.
    const struct {
        const char* why;
        Msg msg;
        bool posted;
    } cases[] = {
        {"seat 1 and 5 are the edges", sitWith(5, 0), true},
        {"120 seat 0", sitWith(0, 100), false},
        {"120 seat 6", sitWith(6, 100), false},
        {"120 seat -1", sitWith(-1, 100), false},
        {"123 player seat 1", joinWith(1, 100, false), true},
        {"123 player seat 0", joinWith(0, 100, false), false},
        {"123 player seat 6", joinWith(6, 100, false), false},
        {"123 others are not placed: any seat", joinWith(0, 100, true), true},
        {"129 player seat 6", startWith(6, 100, 0), false},
        {"129 player seat 0", startWith(0, 100, 0), false},
        {"114 card -1, face down", pick("114", -1), true},
        {"114 card 27, the last", pick("114", 27), true},
        {"114 card 28", pick("114", 28), false},
        {"114 card -2", pick("114", -2), false},
        {"119 card 28", pick("119", 28), false},
        {"119 card most negative", pick("119", SHRT_MIN), false},
        {"127 second card 28", draw(28), false},
        {"127 second card 27", draw(27), true},
        {"129 own card 28", startWith(1, 100, 28), false},
        {"129 own card -2", startWith(1, 100, -2), false},
        {"126 no hole card", resultWith(-5, -1), true},
        {"126 hole card 28", resultWith(-5, 28), false},
        {"126 hole card -2", resultWith(-5, -2), false},
        {"money may be negative", call(-1, 0, 0), true},
        {"110 amount not a number", call(nan, 0, 0), false},
        {"110 cap infinite", call(0, inf, 0), false},
        {"110 pot below every number", call(0, 0, -inf), false},
        {"111 call part not a number", raise(nan, 0), false},
        {"111 amount infinite", raise(0, inf), false},
        {"120 money not a number", sitWith(2, nan), false},
        {"123 money infinite", joinWith(2, inf, false), false},
        {"123 other's money not a number", joinWith(2, nan, true), false},
        {"129 money infinite", startWith(2, inf, 0), false},
        {"126 change not a number", resultWith(nan, -1), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(postsOf(c.msg), c.posted ? 1u : 0u);
    }
}

TEST_F(XitoParseTest, ACountOfZeroOrLessIsAnEmptyListAndOnePastTheEndDropsTheMessage)
{
    // count is what the message claims and written is what it holds. Where the two disagree
    // upwards, the reader must run out of bytes and drop the message.
    const struct {
        const char* why;
        int16_t count;
        int written;
        int found;  // -1 dropped
    } cases[] = {
        {"zero", 0, 0, 0},
        {"negative: the next field follows at once", -3, 0, 0},
        {"most negative", SHRT_MIN, 0, 0},
        {"exact", 2, 2, 2},
        {"one more than sent", 3, 2, -1},
        {"largest", SHRT_MAX, 2, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Msg draw("127");
        draw.s(c.count);
        for (int k = 0; k < c.written; ++k)
            draw.i(5 + k).s(static_cast<int16_t>(k));
        ASSERT_EQ(postsOf(draw), c.found < 0 ? 0u : 1u);
        if (c.found >= 0) {
            EXPECT_EQ(dynamic_cast<XITO_DrawData*>(posts[0].record.get())->cards.size(), size_t(c.found));
        }

        // The players of "129", with the own cards right behind them.
        Msg start("129");
        // With a count of 3 and two players written, the reader takes the 1 below as a third seat
        // and then needs four bytes for the id where two are left, so the message is dropped. With
        // -3 it reads no player, and the same 1 and 20 become the own cards.
        start.i(0).s(c.count);
        for (int k = 0; k < c.written; ++k)
            start.s(static_cast<int16_t>(k + 1)).i(5 + k).i(500).d(1000);
        start.s(1).s(20);
        ASSERT_EQ(postsOf(start), c.found < 0 ? 0u : 1u);
        if (c.found >= 0) {
            auto* d = dynamic_cast<XITO_StartGameData*>(posts[0].record.get());
            EXPECT_EQ(d->players.size(), size_t(c.found));
            EXPECT_EQ(d->myCards, Ints{20});
        }

        // The own cards of "129".
        Msg own("129");
        // No players, so the count being tested is the one for the own cards.
        own.i(0).s(0).s(c.count);
        for (int k = 0; k < c.written; ++k)
            own.s(static_cast<int16_t>(k));
        ASSERT_EQ(postsOf(own), c.found < 0 ? 0u : 1u);
        if (c.found >= 0) {
            EXPECT_EQ(dynamic_cast<XITO_StartGameData*>(posts[0].record.get())->myCards.size(), size_t(c.found));
        }
    }

    // "123": a count at or below zero sends every entry to the others.
    Msg join("123");
    join.i(1000).i(0).i(0).i(5).b(true).i(15).s(-1);
    join.s(0).b(false).i(0).i(500).i(5).t("An").d(100).t("").s(0);  // no in-hand part among the others
    ASSERT_EQ(postsOf(join), 1u);
    auto* d = dynamic_cast<XITO_JoinTableData*>(posts[0].record.get());
    EXPECT_EQ(d->players.size(), 0u);
    ASSERT_EQ(d->others.size(), 1u);
    // The entry was written with seat 0, but an entry among the others is given -1, which marks it
    // as not placed at the table.
    EXPECT_EQ(d->others[0]->seat, -1);
}

// The own cards are read when they came, whatever the table takes itself for:
// a seated client the server sent none to still sees the hand start.
TEST_F(XitoParseTest, HandStartIsReadByItsBytesNotByWhatTheTableThinksItIs)
{
    Msg withCards("129");
    withCards.i(0).s(1).s(3).i(5).i(500).d(150000).s(2).s(24).s(13);
    // Ends right after the players. This must decode like a message with no own cards, for a
    // seated client too.
    Msg without("129");
    without.i(0).s(1).s(3).i(5).i(500).d(150000);
    for (bool spectator : {true, false}) {
        SCOPED_TRACE(spectator ? "spectator" : "seated");
        // Both messages are parsed under both settings; a decoder that looked at this flag would
        // read missing cards or leave out the ones sent.
        XITO_GameScene::isSpec = spectator;
        ASSERT_EQ(postsOf(withCards), 1u);
        EXPECT_EQ(dynamic_cast<XITO_StartGameData*>(posts[0].record.get())->myCards, (Ints{24, 13}));
        ASSERT_EQ(postsOf(without), 1u);
        auto* d = dynamic_cast<XITO_StartGameData*>(posts[0].record.get());
        EXPECT_TRUE(d->myCards.empty());
        EXPECT_EQ(d->players.size(), 1u);
    }
}

TEST_F(XitoParseTest, DecodesFromTheStartWhateverTheSharedBufferHasRead)
{
    Msg m("128");
    m.i(41);
    auto buffer = PayloadBuffer::create(m.bytes());
    // Moves the shared position to 2. A decoder starting there would find two bytes for a
    // four-byte Int and drop the message; both calls below must still give 41.
    buffer->readShort();
    parser().parse("128", buffer);
    parser().parse("128", buffer);
    ASSERT_EQ(posts.size(), 2u);
    for (const Post& p : posts)
        EXPECT_EQ(dynamic_cast<XITO_PlayerData*>(p.record.get())->userId, 41);
    EXPECT_EQ(buffer->position(), 2u);  // the server's buffer is left as it was
}

TEST_F(XitoParseTest, RecordsLiveWhileSomeoneRetainsThemAndNoLonger)
{
    // Drained before counting, so that objects released earlier but still waiting in the pool
    // don't spoil the comparison.
    platform::ReleasePool::instance().drain();
    const int64_t before = CountedObject::liveObjects();
    const std::vector<Fixture> all = xito_test::fixtures();
    for (const Fixture& f : all)
        parse(f.msg);
    // From here on the records live through the references in posts alone, so a record the parser
    // released too early would be gone before check reads it.
    platform::ReleasePool::instance().drain();  // the frame ends
    ASSERT_EQ(posts.size(), all.size());
    for (size_t k = 0; k < all.size(); ++k) {
        SCOPED_TRACE(all[k].name);
        all[k].check(posts[k].record.get());  // still whole after the frame
    }
    posts.clear();
    EXPECT_EQ(CountedObject::liveObjects(), before);

    // Dropped messages leave nothing behind, a table cut inside its last entry included.
    for (const Fixture& f : all)
        for (size_t n = 0; n < f.msg.bytes().size(); ++n)
            parse(f.msg.command, f.msg.bytes().data(), n);
    // Some of the cuts are whole messages and were posted, so posts has to let go of their records
    // before the count is compared.
    posts.clear();
    platform::ReleasePool::instance().drain();
    EXPECT_EQ(CountedObject::liveObjects(), before);
}

// Mid-hand, the server's keep-alive is answered with its own object and never
// reaches the decoder; the hand's messages around it still do.
TEST_F(XitoParseTest, AtTheXitoTableTheRouterEchoesKeepAliveMidHandAndHandsTheRestHere)
{
    std::vector<std::pair<std::string, ParamObject::Ptr>> sent;
    SFSConnection::setRequestTap([&](const std::string& c, const ParamObject::Ptr& p) { sent.emplace_back(c, p); });
    // The router picks the decoder by the current scene, and 15 is the one that leads to this
    // parser.
    Singleton<SceneManager>::getInstance()->m_iCurrentScene = 15;
    SFSConnection& session = *Singleton<SFSConnection>::getInstance();
    // Builds the object as the session receives it: the payload sits in a buffer under the data
    // key.
    auto withData = [](const Bytes& bytes) {
        auto params = ParamObject::create();
        params->putBuffer(ParamObject::kData, PayloadBuffer::create(bytes));
        return params;
    };
    Msg turn("128");
    turn.i(7);
    Msg raise("111");
    raise.i(7).d(0).d(147000).i(5).d(4000).d(2000);
    // If the router let this one through, it would be posted under "108", a name the fixture
    // observes, and the count of posts would give it away.
    const ParamObject::Ptr keepAlive = withData(turn.bytes());  // bytes a decoder would take for a turn
    // A keep-alive without data must be echoed as well, as the same object.
    const ParamObject::Ptr bareKeepAlive = ParamObject::create();

    session.OnExtensionResponse("128", withData(turn.bytes()));
    session.OnExtensionResponse("108", keepAlive);
    session.OnExtensionResponse("111", withData(raise.bytes()));
    session.OnExtensionResponse("108", bareKeepAlive);
    session.OnExtensionResponse("103", nullptr);

    // Both are put back before the first ASSERT, which would leave the test and pass the tap and
    // scene on to the next one.
    SFSConnection::setRequestTap(nullptr);
    Singleton<SceneManager>::getInstance()->m_iCurrentScene = 0;
    // Five messages went in: the two keep-alives came back out through the session, and the other
    // three were posted in their order.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].first, "108");
    // The same pointer, so the server gets back its own object and not a rebuilt one.
    EXPECT_EQ(sent[0].second, keepAlive);
    EXPECT_EQ(sent[1].first, "108");
    EXPECT_EQ(sent[1].second, bareKeepAlive);
    ASSERT_EQ(posts.size(), 3u);
    EXPECT_EQ(posts[0].name, "128");
    EXPECT_EQ(posts[1].name, "111");
    EXPECT_EQ(dynamic_cast<XITO_ToData*>(posts[1].record.get())->pot, 4000);
    EXPECT_EQ(posts[2].name, "103");
}

// Seeds of the routing fuzz target: one file per message, 1 byte command
// length, the command, then the payload. ORVANTA_WRITE_CORPUS=1 rewrites them.
TEST_F(XitoParseTest, FuzzSeedsAreTheseFixturesAndDecode)
{
    const std::string dir = std::string(ORVANTA_SOURCE_DIR) + "/fuzz/corpus/xito_parse/";
    std::vector<Fixture> all = xito_test::fixtures();
    // The fixtures don't cover the two commands without fields; their check expects the null
    // record they are posted with.
    for (const char* command : {"103", "107"})
        all.push_back({std::string("bare_") + command, Msg(command), [](CountedObject* o) { EXPECT_EQ(o, nullptr); }});
    const char* write = std::getenv("ORVANTA_WRITE_CORPUS");
    for (const Fixture& f : all) {
        SCOPED_TRACE(f.name);
        // The length takes a single byte, so a command may have at most 255 characters. A "128"
        // starts 03 31 32 38 and its four payload bytes follow; "bare_103" is four bytes in all.
        Bytes seed{static_cast<uint8_t>(f.msg.command.size())};
        seed.insert(seed.end(), f.msg.command.begin(), f.msg.command.end());
        seed.insert(seed.end(), f.msg.bytes().begin(), f.msg.bytes().end());
        // Any other value leaves the files alone. The stream closes at the end of this block, so
        // the bytes are on file before they are read back below.
        if (write && std::string(write) == "1") {
            std::ofstream out(dir + f.name, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(seed.data()), static_cast<std::streamsize>(seed.size()));
        }
        std::ifstream in(dir + f.name, std::ios::binary);
        ASSERT_TRUE(in.good()) << "missing seed " << dir + f.name;
        const Bytes file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // A changed fixture fails here until the seeds are rewritten, which keeps the corpus in
        // step with the messages.
        EXPECT_EQ(file, seed);
        ASSERT_FALSE(file.empty());
        // Both size checks must come before the slicing, which trusts the length byte to stay
        // within the file.
        ASSERT_GE(file.size(), size_t(1) + file[0]);
        const std::string command(file.begin() + 1, file.begin() + 1 + file[0]);
        posts.clear();
        // The payload starts after the length byte and the command, at 1 + 3 = 4 for a
        // three-character command, and may be empty.
        parse(command, file.data() + 1 + file[0], file.size() - 1 - file[0]);
        ASSERT_EQ(posts.size(), 1u);
        EXPECT_EQ(posts[0].name, f.msg.command);
        f.check(posts[0].record.get());
    }
}
