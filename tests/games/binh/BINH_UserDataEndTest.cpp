/*
 * Feeds "134" end-of-hand messages to the response dispatcher and checks the record it posts, or
 * that it posts none. The bytes come from a named fixture or are assembled with Wire. The message
 * carries no player count, so decode puts the expected number into GVariables::m_iNumUser before
 * parsing and then fetches the single notice. The row helpers copy the record's pointer lists into
 * plain values, which lets whole lists be compared at once. The last test needs no message and
 * calls the soChi parser directly.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "games/binh/BINH_UserDataEnd.h"
#include "tests/games/binh/BinhNotices.h"

using namespace binh_test;
using platform::PayloadBuffer;

namespace {

using Chi = std::array<int32_t, 3>;

// A value copy of one comparison. The defaulted equality lets a whole vector be checked in one
// expectation.
struct CompareRow {
    int32_t idx1, idx2;
    Chi soChi;
    bool operator==(const CompareRow&) const = default;
};

struct SapRow {
    int32_t sfsId;
    bool lose, win, ask;
    bool operator==(const SapRow&) const = default;
};

// Wire order is kept, so an expectation on the result also checks that no row moved or vanished.
std::vector<CompareRow> rowsOf(const BINH_UserDataEnd& d)
{
    std::vector<CompareRow> rows;
    for (const BINH_UserDataCompare* c : d.compares)
        rows.push_back({c->idx1, c->idx2, c->soChi});
    return rows;
}

// The fields are filled by position: thuacalang goes to lose, thangcalang to win and xinthuacalang
// to ask.
std::vector<SapRow> rowsOfSaps(const BINH_UserDataEnd& d)
{
    std::vector<SapRow> rows;
    for (const BINH_UserDataSap* s : d.saps)
        rows.push_back({s->sfsId, s->thuacalang, s->thangcalang, s->xinthuacalang});
    return rows;
}

// One foul player and the two texts.
Bytes endOfHand(const std::string& compares, const std::string& saps)
{
    // Kind 0 adds no tail to its block, so the two texts follow the cards directly and the
    // matching player count is 1.
    Wire w;
    w.endBlock(kOwnSfsId, handIds(), 0).text(compares).text(saps);
    return w.bytes();
}

// Holds the watcher of the latest decode. The record that decode returns is kept alive by that
// watcher, so the pointer is good only until the next decode.
class EndOfHandTest : public BinhProtocolTest {
protected:
    // The record posted for these bytes with that many players expected, or none.
    const BINH_UserDataEnd* decode(const Bytes& bytes, int32_t numUser)
    {
        // The new watcher is built before the assignment destroys the old one. Both exist for a
        // moment at different addresses, so the old one's removal by this cannot take the new
        // one's observers with it.
        notices = std::make_unique<Notices>();
        GVariables::m_iNumUser = numUser;
        response().BINH_parse("134", PayloadBuffer::create(bytes));
        EXPECT_EQ(GVariables::m_iNumUser, numUser);  // "134" never changes the count
        // A dropped message is a valid outcome here, so it has to return before only(), which
        // reports a failure when nothing was posted.
        if (notices->seen.empty())
            return nullptr;
        return notices->only<BINH_UserDataEnd>("NOTI_BINH_USERDATAEND");
    }

    std::unique_ptr<Notices> notices;
};

}  // namespace

TEST_F(EndOfHandTest, EachKindReadsItsOwnTail)
{
    const BINH_UserDataEnd* d = decode(named("134_userdataend").bytes, 3);
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->players.size(), 3u);
    const BINH_DataEnd* foul = d->players[0];
    EXPECT_EQ(foul->sfsId, kOwnSfsId);
    EXPECT_EQ(foul->valueA, 801);
    EXPECT_EQ(foul->cards, handIds());
    // A kind 0 block ends after the kind, so specialCode keeps its zero.
    EXPECT_EQ(foul->kind, 0);
    EXPECT_EQ(foul->specialCode, 0);
    // Kind 1 brings a special code and no row values, which is why valueB stays 0.
    EXPECT_EQ(d->players[1]->kind, 1);
    EXPECT_EQ(d->players[1]->specialCode, 37);
    EXPECT_EQ(d->players[1]->valueB, 0);
    // Kind 2 is the reverse: no special code, but three row values, read in order into valueB,
    // valueC and valueD.
    const BINH_DataEnd* compared = d->players[2];
    EXPECT_EQ(compared->kind, 2);
    EXPECT_EQ(compared->specialCode, 0);
    EXPECT_EQ(std::vector<int32_t>({compared->valueB, compared->valueC, compared->valueD}),
              std::vector<int32_t>({1, 2, 3}));
    EXPECT_EQ(rowsOf(*d), (std::vector<CompareRow>{{11, 12, {2, -1, 0}}, {11, 13, {-3, 3, 1}}}));
    EXPECT_EQ(rowsOfSaps(*d), (std::vector<SapRow>{{12, false, true, false}}));

    Wire other;  // a kind the client does not know carries nothing more
    other.endBlock(12, handIds(), 7).endBlock(13, handIds(), -1).text("").text("");
    // The earlier watcher goes away in this call, so foul and compared must not be read from here
    // on.
    d = decode(other.bytes(), 2);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->players[0]->kind, 7);
    // The second block is found at the right place only if kind 7 consumed no extra bytes;
    // otherwise this id would be read from shifted data.
    EXPECT_EQ(d->players[1]->sfsId, 13);
}

// The wire has no count: a stale one must never misread blocks as texts or texts as blocks.
TEST_F(EndOfHandTest, APlayerCountThatDisagreesWithTheWireDropsTheMessage)
{
    const Bytes three = named("134_userdataend").bytes;
    // The neighbours of 3 catch a count that is off by one block, while the two extremes catch
    // arithmetic or loops driven by an absurd count.
    for (int32_t numUser : {INT_MIN, -1, 0, 1, 2, 3, 4, 5, INT_MAX}) {
        SCOPED_TRACE(numUser);
        EXPECT_EQ(decode(three, numUser) != nullptr, numUser == 3);
    }

    // Too few: the next block's first bytes would read as two empty texts.
    Wire zeros;
    // An all-zero block is the hard case. Read as two texts it yields empty ones, which are valid
    // by themselves, so the texts cannot give the mismatch away.
    zeros.endBlock(0, std::vector<int32_t>(13, 0), 0).text("[]").text("[]");
    EXPECT_EQ(decode(zeros.bytes(), 0), nullptr);
    EXPECT_NE(decode(zeros.bytes(), 1), nullptr);
}

TEST_F(EndOfHandTest, JsonTextsAreReadDefensively)
{
    const std::string deep = std::string(16000, '[') + std::string(16000, ']');  // as deep as a text can carry
    // Text that is not a JSON array drops the whole message, while a bad member or element only
    // falls back to zeros. An idx1 of 4294967296 becomes 0 and -2147483649 becomes 0 too, not the
    // wrapped 2147483647. Numbers inside soChi behave differently: they are clamped to the int32
    // limits.
    const struct {
        const char* why;
        std::string compares;
        std::string saps;
        bool posted;
        std::vector<CompareRow> rows;
        std::vector<SapRow> sapRows;
    } cases[] = {
        {"both empty", "", "", true, {}, {}},
        {"empty arrays", "[]", " [ ] ", true, {}, {}},
        {"an object", R"({"idx1":1})", "", false, {}, {}},
        {"a number", "", "42", false, {}, {}},
        {"cut short", R"([{"idx1":1)", "", false, {}, {}},
        {"spaces only", "  ", "", false, {}, {}},
        {"trailing garbage", "[] x", "", false, {}, {}},
        {"members missing", R"([{}, {"idx2":5}])", R"([{}])", true,
         {{0, 0, {0, 0, 0}}, {0, 5, {0, 0, 0}}}, {{0, false, false, false}}},
        {"members of the wrong type", R"([{"idx1":"11","idx2":12.5,"soChi":7}])",
         R"([{"sfsId":"12","thuacalang":"true","thangcalang":1,"xinthuacalang":null}])", true,
         {{0, 0, {0, 0, 0}}}, {{0, false, false, false}}},
        {"ids past int32", R"([{"idx1":4294967296,"idx2":-2147483649}])", "", true, {{0, 0, {0, 0, 0}}}, {}},
        {"elements that are no objects keep their place", R"([5, "x", {"idx1":1,"idx2":2,"soChi":"1, 1, 1"}])",
         R"([null, {"sfsId":13,"thuacalang":true}])", true,
         {{0, 0, {0, 0, 0}}, {0, 0, {0, 0, 0}}, {1, 2, {1, 1, 1}}},
         {{0, false, false, false}, {13, true, false, false}}},
        {"huge soChi", R"([{"idx1":1,"idx2":2,"soChi":"99999999999999999999, -99999999999, 3"}])", "", true,
         {{1, 2, {INT32_MAX, INT32_MIN, 3}}}, {}},
        {"nesting far past any stack", deep, "", true, {{0, 0, {0, 0, 0}}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const BINH_UserDataEnd* d = decode(endOfHand(c.compares, c.saps), 1);
        // Comparing the two flags covers both directions: a message wrongly dropped and a message
        // wrongly posted.
        ASSERT_EQ(d != nullptr, c.posted);
        if (!d)
            continue;
        EXPECT_EQ(rowsOf(*d), c.rows);
        EXPECT_EQ(rowsOfSaps(*d), c.sapRows);
    }
}

TEST(BINH_UserDataCompare, SoChiReadsTheServersPattern)
{
    // Blanks may stand before a number but not between it and its comma, and places not reached
    // stay 0. In "+4, -0, 12x" the last number simply ends at the x, giving 4, 0, 12.
    const struct {
        const char* text;
        Chi values;
    } cases[] = {
        {"2, -1, 0", {2, -1, 0}},
        {"1,2,3", {1, 2, 3}},
        {"  7,\t8,   9 trailing", {7, 8, 9}},
        {"+4, -0, 12x", {4, 0, 12}},
        {"5", {5, 0, 0}},
        {"5, x, 6", {5, 0, 0}},                 // reading stops at the first failure
        {"1 , 2, 3", {1, 0, 0}},                // the comma must follow the number
        {"a, 1, 2", {0, 0, 0}},
        {"-", {0, 0, 0}},
        {"", {0, 0, 0}},
        {"2147483647, -2147483648, 2147483648", {INT32_MAX, INT32_MIN, INT32_MAX}},
        {"-2147483649, 00000000000000000000001, 0", {INT32_MIN, 1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(BINH_UserDataCompare::parseSoChi(c.text), c.values);
    }
}
