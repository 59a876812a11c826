/*
 * Feeds tala server messages to the decoder as raw bytes and checks what comes out on the notice
 * board. The test fixture observes the notification names it lists and keeps a reference to every
 * record posted, so a test can count posts and read the records after the parse call has returned.
 * Shared sample messages are decoded whole, cut at every length and with no data; other tests aim
 * at card ids, list counts, record lifetime, the router in front of the decoder and the seed files
 * on disk. The decoder and the current zone are process-wide, so the zone is set before fixtures
 * are decoded and put back afterwards.
 */
#include "games/tala/TALA_SFSResponse.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "core/GVariables.h"
#include "core/SceneManager.h"
#include "core/Singleton.h"
#include "games/tala/TALA_ConfigData.h"
#include "games/tala/TALA_EndData.h"
#include "games/tala/TALA_NewSfsIdData.h"
#include "games/tala/TALA_UData.h"
#include "games/tala/TALA_UserData.h"
#include "net/SFSConnection.h"
#include "platform/base/CountedObject.h"
#include "platform/base/DebugLog.h"
#include "platform/base/ReleasePool.h"
#include "platform/notice/NoticeBoard.h"
#include "platform/testing/TestHost.h"
#include "tests/games/tala/TalaFixtures.h"

using platform::CountedObject;
using platform::ParamObject;
using platform::PayloadBuffer;
using platform::Retained;
using tala_test::Bytes;
using tala_test::Fixture;
using tala_test::Msg;
using R = TALA_SFSResponse;

namespace {

// The names the fixture listens to. A drop is proved by an empty list of posts, so a notification
// left out of this table would make a wrongly posted message look like a dropped one.
const char* const kNames[] = {
    R::kUserData, R::kReconnect, R::kNewSfsId, R::kNewConfig, R::kMaxMin, R::kChangePos, R::kSendCardList,
    R::kGetCard, R::kHitCard, R::kEatCard, R::kHaBai, R::kHaPhom, R::kGuiBai, R::kTai, R::kAnLao,
    R::kClientCanU, R::kU, R::kUserDataEnd, R::kJackpot, R::kEatJackpot, R::kError, R::kCheckReconnect,
    R::kUserInfo, R::kListWaiting, R::kTimeTour,
};

class TalaParseTest : public ::testing::Test {
protected:
    // The observer callback receives only the record, so the name it was registered under is
    // stored beside it.
    struct Post {
        std::string name;
        Retained<CountedObject> record;  // an observer that keeps what it was given
    };

    void SetUp() override
    {
        // One observer per name, each with its own copy of the name pointer. A message posted
        // under the wrong listed name is therefore still caught and fails the name check instead
        // of going missing.
        for (const char* name : kNames)
            platform::NoticeBoard::instance().addObserver(
                this, name, [this, name](CountedObject* o) { posts.push_back({name, Retained<CountedObject>(o)}); });
    }
    void TearDown() override
    {
        // The observers capture this fixture and must go before it does. The kept records are
        // released before the pool is drained, so that nothing of one test is still counted in the
        // next.
        platform::NoticeBoard::instance().removeAllObservers(this);
        posts.clear();
        GVariables::m_iCurrentZone = 0;
        platform::ReleasePool::instance().drain();
    }

    static TALA_SFSResponse& parser() { return *Singleton<TALA_SFSResponse>::getInstance(); }
    void parse(const std::string& command, const uint8_t* data, size_t size)
    {
        // A new buffer for every call, so reading starts at position 0. The data is never null
        // here, even at size 0; tests of missing data call TALA_parse themselves with a null
        // pointer.
        parser().TALA_parse(command, std::make_shared<PayloadBuffer>(data, size));
    }
    void parse(const Msg& m) { parse(m.command, m.bytes().data(), m.bytes().size()); }

    platform::testing::TestHost host;
    platform::LogCapture log;  // drops are logged; keeps the run quiet
    std::vector<Post> posts;
};

}  // namespace

TEST_F(TalaParseTest, EveryMessagePostsOneRecordWithEveryFieldInWireOrder)
{
    for (const Fixture& f : tala_test::fixtures()) {
        SCOPED_TRACE(f.name);
        posts.clear();
        // The zone is global, so it is set for each fixture; otherwise a message would be decoded
        // under the zone of the one before it.
        GVariables::m_iCurrentZone = f.zone;
        parse(f.msg);
        // This has to stop the test on failure, because the next lines read posts[0]. Exactly one
        // also rules out a message that posts twice.
        ASSERT_EQ(posts.size(), 1u);
        EXPECT_EQ(posts[0].name, f.notification);
        f.check(posts[0].record.get());
    }
}

// A cut inside a field, an entry or a counted list drops the message; a cut
// between two items of a list read to the end, or before an optional tail, is
// a whole message with fewer items.
TEST_F(TalaParseTest, EveryCutOfEveryMessageIsDroppedUnlessItFallsBetweenItems)
{
    for (const Fixture& f : tala_test::fixtures()) {
        GVariables::m_iCurrentZone = f.zone;
        const Bytes& whole = f.msg.bytes();
        // Every length from 0 up to one byte short of the whole. Length 0 gives an empty buffer,
        // which is a different case from no buffer at all.
        for (size_t n = 0; n < whole.size(); ++n) {
            SCOPED_TRACE(f.name + " cut at " + std::to_string(n));
            posts.clear();
            parse(f.msg.command, whole.data(), n);
            // Each entry of cuts pairs a byte length with the number of items a message of that
            // length still holds. A length that is not listed must be dropped.
            const auto cut = std::find_if(f.msg.cuts.begin(), f.msg.cuts.end(), [&](const auto& c) { return c.first == n; });
            if (cut == f.msg.cuts.end()) {
                EXPECT_TRUE(posts.empty());
                continue;
            }
            ASSERT_EQ(posts.size(), 1u);
            EXPECT_EQ(posts[0].name, f.notification);
            // The item counter is optional. A fixture without one has only the single post and its
            // name checked at its permitted cuts.
            if (f.items) {
                EXPECT_EQ(f.items(posts[0].record.get()), cut->second);
            }
        }
    }
}

TEST_F(TalaParseTest, NoDataDropsEveryMessageButTheUPromptWhichReadsNothing)
{
    for (const Fixture& f : tala_test::fixtures()) {
        SCOPED_TRACE(f.name);
        // Called directly because the parse helper would wrap the missing data in a buffer. Since
        // posts is not cleared in this loop, it must stay empty across all fixtures.
        parser().TALA_parse(f.msg.command, nullptr);
        EXPECT_TRUE(posts.empty());
    }
    // "136" posts a null record with no buffer and also with three junk bytes, so the two calls
    // give two identical posts. An observer of kClientCanU must therefore not read its record.
    parser().TALA_parse("136", nullptr);
    const Bytes junk{0x00, 0x01, 0x02};
    parse("136", junk.data(), junk.size());
    // The log line gives the command and the reason. If it is missing, the first captured line is
    // printed to help find out why.
    EXPECT_TRUE(log.hasLine("TALA_parse 100: no data, dropped")) << (log.lines().empty() ? "" : log.lines()[0]);
    ASSERT_EQ(posts.size(), 2u);
    for (const Post& p : posts) {
        EXPECT_EQ(p.name, R::kClientCanU);
        EXPECT_EQ(p.record.get(), nullptr);
    }
}

TEST_F(TalaParseTest, CommandsOfNoTalaMessageAreIgnoredAndReadNothing)
{
    const Fixture f = tala_test::fixtures().front();  // a whole "100"
    // Near misses of real commands: "10" and "1000" are shorter and longer than "100", others
    // carry a space, and some are notification names rather than commands. Only the exact text may
    // match. "%s%n" would do harm if a command were ever used as a format string.
    for (const char* command : {"108", "", "1000", "10", "131", "120", "127 ", " 100", "NOTI_TALA_USERDATA",
                                "client_joinroom", "info_player", "timetour", "%s%n"}) {
        SCOPED_TRACE(command);
        // The payload is a complete "100" message, so a command matched too loosely would decode
        // and post. The position still at 0 shows that not even one field was read before the
        // command was refused.
        auto buffer = PayloadBuffer::create(f.msg.bytes());
        parser().TALA_parse(command, buffer);
        EXPECT_TRUE(posts.empty());
        EXPECT_EQ(buffer->position(), 0u);
    }
}

TEST_F(TalaParseTest, DecodesFromTheStartWhateverTheSharedBufferHasRead)
{
    Msg m("101");
    m.i(41).i(57);
    auto buffer = PayloadBuffer::create(m.bytes());
    // Moves the shared position to 4, past the 41. A decoder that went on from there would take 57
    // as the first id and then run out of bytes, so both parses would fail.
    buffer->readInt();
    parser().TALA_parse("101", buffer);
    parser().TALA_parse("101", buffer);
    ASSERT_EQ(posts.size(), 2u);
    for (const Post& p : posts) {
        auto* d = dynamic_cast<TALA_NewSfsIdData*>(p.record.get());
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->oldSfsId, 41);
        EXPECT_EQ(d->newSfsId, 57);
    }
    EXPECT_EQ(buffer->position(), 4u);  // the server's buffer is left as it was
}

// The server only sends -1..51; any other id would index past the card table.
TEST_F(TalaParseTest, ACardIdOutsideTheTableDropsTheWholeMessage)
{
    // Writes one player's fields as "100" and "103" share them. The tested discard comes second,
    // behind a valid 4, so checking only the first card of the list would not be enough.
    auto player = [](Msg& m, int32_t discard, int32_t eaten) {
        m.i(9001).i(11).t("Lan").d(1).s(0).i(0).b(false).s(1).s(0).t("").t("");
        m.countedInts({4, discard}).countedInts({eaten});
    };
    const struct {
        const char* why;
        bool wide;   // the id travels as int32: ids past int16 must not wrap into range
        // Builds a message in which only the tested id varies and the other fields stay valid, so
        // a drop can have no cause but that id.
        std::function<Msg(int32_t)> make;
    } cases[] = {
        {"122 dealt", false, [](int32_t c) { Msg m("122"); m.i(11).s(4).s(static_cast<int16_t>(c)); return m; }},
        {"128 drawn", false, [](int32_t c) { Msg m("128"); m.i(11).b(false).s(static_cast<int16_t>(c)); return m; }},
        {"126 discard", false, [](int32_t c) { Msg m("126"); m.i(11).s(static_cast<int16_t>(c)).i(12).b(false); return m; }},
        {"127 eaten", false, [](int32_t c) { Msg m("127"); m.i(11).s(static_cast<int16_t>(c)); return m; }},
        {"129 sent", false, [](int32_t c) { Msg m("129"); m.i(11).i(12).s(static_cast<int16_t>(c)).s(1); return m; }},
        {"137 meld", false, [](int32_t c) { Msg m("137"); m.i(11).b(false).s(0).s(static_cast<int16_t>(c)); return m; }},
        {"130 meld", false, [](int32_t c) { Msg m("130"); m.i(11).b(false).s(static_cast<int16_t>(c)).s(8); return m; }},
        {"140 to the end", false, [](int32_t c) { Msg m("140"); m.i(11).i(12).s(20).s(static_cast<int16_t>(c)); return m; }},
        {"140 counted", false, [](int32_t c) { Msg m("140"); m.i(11).i(12).s(22).s(1).s(static_cast<int16_t>(c)); return m; }},
        {"103 last discard", false, [=](int32_t c) {
             // The player's own cards are given valid ids here, which leaves the last discard as
             // the only id that can fail.
             Msg m("103");
             m.i(11).i(100).i(10).b(false).b(false).b(false).i(11).i(11).s(20);
             player(m, 0, 1);
             m.s(static_cast<int16_t>(c)).s(1).countedInts({});
             return m;
         }},
        {"133 left in hand", true, [](int32_t c) {
             Msg m("133");
             m.i(11).t("Lan").s(0).d(-5).t("").s(0).countedInts({3, c});
             return m;
         }},
        {"100 discards", true, [=](int32_t c) {
             Msg m("100");
             m.b(true).b(false).b(false).i(11).i(11).s(20).i(100).i(10).b(false).b(false).b(false);
             player(m, c, 1);
             return m;
         }},
        {"100 eaten", true, [=](int32_t c) {
             Msg m("100");
             m.b(true).b(false).b(false).i(11).i(11).s(20).i(100).i(10).b(false).b(false).b(false);
             player(m, 1, c);
             return m;
         }},
        {"103 own cards", true, [=](int32_t c) {
             // The last discard is -1, which is in range, so only the second of the own cards
             // decides whether the message is posted.
             Msg m("103");
             m.i(11).i(100).i(10).b(false).b(false).b(false).i(11).i(11).s(20);
             player(m, 0, 1);
             m.s(-1).s(1).countedInts({7, c});
             return m;
         }},
    };
    for (const auto& c : cases) {
        // -1, 0 and 51 are the edges that must pass; -2 and 52 are the first ids beyond them on
        // either side.
        std::vector<std::pair<int32_t, bool>> ids = {{-1, true}, {0, true}, {51, true},
                                                     {52, false}, {-2, false}, {SHRT_MAX, false}, {SHRT_MIN, false}};
        // Cut down to 16 bits, 65541 becomes 5, -65537 and INT_MAX become -1, and INT_MIN becomes
        // 0. All of these would pass as cards, so the range check has to come before any
        // narrowing.
        if (c.wide)
            ids.insert(ids.end(), {{65536 + 5, false}, {-65536 - 1, false}, {INT_MAX, false}, {INT_MIN, false}});
        for (const auto& [id, posted] : ids) {
            SCOPED_TRACE(std::string(c.why) + " id " + std::to_string(id));
            posts.clear();
            parse(c.make(id));
            EXPECT_EQ(posts.size(), posted ? 1u : 0u);
        }
    }
}

TEST_F(TalaParseTest, ACountOfZeroOrLessIsAnEmptyListAndOnePastTheEndDropsTheMessage)
{
    const struct {
        const char* why;
        int16_t count;
        // How many cards really follow the count, which lets the count claim more than was sent.
        int itemsWritten;
        int posted;   // -1 dropped, else the items found
    } cases[] = {
        {"negative: the next field follows at once", -3, 0, 0},
        {"most negative", SHRT_MIN, 0, 0},
        {"zero", 0, 0, 0},
        {"exact", 2, 2, 2},
        {"one more than sent", 3, 2, -1},
        {"largest", SHRT_MAX, 2, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Ù khan: int16 cards.
        posts.clear();
        Msg u("140");
        // The 22 is followed by a count, while the 20 of the "to the end" case above is followed
        // directly by cards. Only the counted form can test a wrong count.
        u.i(11).i(12).s(22).s(c.count);
        for (int k = 0; k < c.itemsWritten; ++k)
            u.s(static_cast<int16_t>(k));
        parse(u);
        // A drop, written as -1, means no post at all, which is not the same as a posted record
        // with an empty list.
        ASSERT_EQ(posts.size(), c.posted < 0 ? 0u : 1u);
        if (c.posted >= 0) {
            EXPECT_EQ(dynamic_cast<TALA_UData*>(posts[0].record.get())->cards.size(), size_t(c.posted));
        }

        // End rows: int32 cards. A whole list has the next row right behind it; an
        // overlong count ends the message (a row behind it could pass for cards).
        posts.clear();
        Msg end("133");
        // The count is written by hand as an int16 instead of with countedInts, which would make
        // it agree with the cards that follow.
        end.i(11).t("Lan").s(0).d(-5).t("").s(0).s(c.count);
        for (int k = 0; k < c.itemsWritten; ++k)
            end.i(k);
        // The second row shows where reading went on after the list. With a count of -3 no card
        // bytes may be consumed, or the name "Minh" would be read from the wrong place.
        if (c.posted >= 0)
            end.i(12).t("Minh").s(0).d(5).t("").s(0).countedInts({});
        parse(end);
        if (c.posted < 0) {
            EXPECT_TRUE(posts.empty());
            continue;
        }
        ASSERT_EQ(posts.size(), 1u);
        auto* rows = dynamic_cast<TALA_EndData*>(posts[0].record.get());
        ASSERT_EQ(rows->rows.size(), 2u);
        EXPECT_EQ(rows->rows[0]->cards.size(), size_t(c.posted));
        EXPECT_EQ(rows->rows[1]->name, "Minh");
    }
}

// The "110" record included: plain counting, an observer that kept one keeps it.
TEST_F(TalaParseTest, RecordsLiveWhileSomeoneRetainsThemAndNoLonger)
{
    // Objects still waiting in the pool would be part of the starting count and then vanish at the
    // next drain, so they are let go before it is taken.
    platform::ReleasePool::instance().drain();
    const int64_t before = CountedObject::liveObjects();
    const std::vector<Fixture> all = tala_test::fixtures();
    for (const Fixture& f : all) {
        GVariables::m_iCurrentZone = f.zone;
        parse(f.msg);
    }
    // After this drain the references in posts are what keeps the records alive, so the checks
    // below would read freed memory if posting did not let an observer retain.
    platform::ReleasePool::instance().drain();  // the frame ends
    ASSERT_EQ(posts.size(), all.size());
    for (size_t k = 0; k < all.size(); ++k) {
        SCOPED_TRACE(all[k].name);
        all[k].check(posts[k].record.get());  // still whole after the frame
    }
    posts.clear();
    EXPECT_EQ(CountedObject::liveObjects(), before);

    // Dropped messages leave nothing behind either, a table cut inside its second player included.
    for (const Fixture& f : all) {
        GVariables::m_iCurrentZone = f.zone;
        // Some of these lengths are permitted cuts and do post, so the kept records are released
        // before the pool is drained and the objects counted again.
        for (size_t n = 0; n < f.msg.bytes().size(); ++n)
            parse(f.msg.command, f.msg.bytes().data(), n);
    }
    posts.clear();
    platform::ReleasePool::instance().drain();
    EXPECT_EQ(CountedObject::liveObjects(), before);
}

TEST_F(TalaParseTest, AtTheTalaTableTheRouterEchoesKeepAliveAndHandsTheRestHere)
{
    std::vector<std::pair<std::string, ParamObject::Ptr>> sent;
    // The tap records outgoing requests, which is how the echo of the keep-alive becomes visible.
    SFSConnection::setRequestTap([&](const std::string& c, const ParamObject::Ptr& p) { sent.emplace_back(c, p); });
    Singleton<SceneManager>::getInstance()->m_iCurrentScene = 11;
    SFSConnection& session = *Singleton<SFSConnection>::getInstance();

    auto withData = [](const Bytes& bytes) {
        auto params = ParamObject::create();
        params->putBuffer(ParamObject::kData, PayloadBuffer::create(bytes));
        return params;
    };
    Msg eat("127");
    eat.i(12).s(37);
    // Kept in a variable because the echo is compared by pointer: the router must send back the
    // very object it received, not a rebuilt one.
    const ParamObject::Ptr keepAlive = withData(eat.bytes());
    session.OnExtensionResponse("108", keepAlive);
    session.OnExtensionResponse("127", withData(eat.bytes()));
    session.OnExtensionResponse("127", ParamObject::create());  // no "d": dropped
    // Even with no parameters at all, "136" must reach the decoder and be posted.
    session.OnExtensionResponse("136", nullptr);

    // The tap holds a reference to the local list, and the scene is global. Both are reset before
    // the first ASSERT, since a failing one would leave the test early with them still in place.
    SFSConnection::setRequestTap(nullptr);
    Singleton<SceneManager>::getInstance()->m_iCurrentScene = 0;
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, "108");
    EXPECT_EQ(sent[0].second, keepAlive);
    // Four messages went in: "108" was echoed and not posted, "127" without data was dropped, and
    // the remaining two were posted in order of arrival.
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[0].name, R::kEatCard);
    EXPECT_EQ(posts[1].name, R::kClientCanU);
}

// Seeds of the routing fuzz target: one file per message, 1 byte command
// length, the command, then the payload. ORVANTA_WRITE_CORPUS=1 rewrites them.
TEST_F(TalaParseTest, FuzzSeedsAreTheseFixturesAndDecode)
{
    const std::string dir = std::string(ORVANTA_SOURCE_DIR) + "/fuzz/corpus/tala_parse/";
    std::vector<Fixture> all = tala_test::fixtures();
    // "136" is added here because the shared fixtures are all expected to drop when they have no
    // data, and this message is not.
    all.push_back({"clientcanu", Msg("136"), R::kClientCanU, 0, [](CountedObject*) {}});
    const char* write = std::getenv("ORVANTA_WRITE_CORPUS");
    for (const Fixture& f : all) {
        SCOPED_TRACE(f.name);
        // For "100" the seed starts with the byte 3, then the three characters, then the payload
        // from offset 4.
        Bytes seed{static_cast<uint8_t>(f.msg.command.size())};
        seed.insert(seed.end(), f.msg.command.begin(), f.msg.command.end());
        seed.insert(seed.end(), f.msg.bytes().begin(), f.msg.bytes().end());
        // Rewriting needs exactly "1". The file is read back and compared either way, so a run
        // that writes also checks what it wrote.
        if (write && std::string(write) == "1") {
            std::ofstream out(dir + f.name, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(seed.data()), static_cast<std::streamsize>(seed.size()));
        }
        std::ifstream in(dir + f.name, std::ios::binary);
        ASSERT_TRUE(in.good()) << "missing seed " << dir + f.name;
        const Bytes file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        EXPECT_EQ(file, seed);
        ASSERT_FALSE(file.empty());
        // Guards the slices below: with a first byte of 3 the file needs at least 4 bytes, or the
        // command would be read past its end.
        ASSERT_GE(file.size(), size_t(1) + file[0]);
        const std::string command(file.begin() + 1, file.begin() + 1 + file[0]);
        posts.clear();
        GVariables::m_iCurrentZone = f.zone;
        // The command and payload come from the file and not from the fixture, so the layout of
        // the seed is tested too.
        parse(command, file.data() + 1 + file[0], file.size() - 1 - file[0]);
        ASSERT_EQ(posts.size(), 1u);
        EXPECT_EQ(posts[0].name, f.notification);
    }
}
