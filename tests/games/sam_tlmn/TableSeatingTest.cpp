#include <gtest/gtest.h>

#include <map>
#include <string>

#include "games/sam_tlmn/SAM_Players.h"
#include "games/sam_tlmn/TLMN_Players.h"
#include "net/SFSUserInfoData.h"
#include "platform/view/PushButton.h"
#include "tests/games/sam_tlmn/ShedTable.h"
#include "ui/InfoPlayer.h"

using namespace shedtest;

// Positions by list index for every table size and own index, the own index -1 for a watcher;
// sizes past the seats leave the extra players without a widget.
TEST(SeatRotation, OwnPlayerAtOneOthersInListOrder)
{
    const struct {
        bool sam;
        int count;
        int own;
        std::vector<int> positions;
    } cases[] = {
        {true, 1, 0, {1}},
        {true, 2, 1, {4, 1}},
        {true, 3, 2, {3, 4, 1}},
        {true, 3, -1, {1, 3, 4}},
        {true, 4, 3, {2, 3, 4, 1}},
        {true, 5, 4, {2, 3, 4, 5, 1}},
        {true, 5, 0, {1, 2, 3, 4, 5}},
        {true, 6, 1, {5, 1, 2, 3, 4, 0}},
        {false, 2, 1, {3, 1}},
        {false, 3, 1, {3, 1, 2}},
        {false, 4, -1, {1, 2, 3, 4}},
        {false, 4, 2, {3, 4, 1, 2}},
        {false, 5, 4, {1, 2, 3, 4, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.sam ? "Sam" : "Tlmn") + " N=" + std::to_string(c.count) + " own=" + std::to_string(c.own));
        const std::vector<int> got = c.sam ? SAM_Players::positionsFor(c.count, c.own) : TLMN_Players::positionsFor(c.count, c.own);
        EXPECT_EQ(got, c.positions);
    }
}

namespace {

template <class Table>
using SeatingTest = TableFixture<Table>;
using Tables = ::testing::Types<SamTable, TlmnTable>;
TYPED_TEST_SUITE(SeatingTest, Tables, TableNames);

// Counts the commands the table hears, as the decoder posts them.
struct HeardCommands {
    HeardCommands()
    {
        for (const char* cmd : {"109", "110"})
            platform::NoticeBoard::instance().addObserver(this, cmd, [this, cmd](platform::CountedObject*) { ++seen[cmd]; });
    }
    ~HeardCommands() { platform::NoticeBoard::instance().removeAllObservers(this); }
    int count(const std::string& cmd) const { return seen.count(cmd) ? seen.at(cmd) : 0; }
    std::map<std::string, int> seen;
};

}  // namespace

// Arrivals and departures during the deal wait for its end and then apply in arrival order:
// bob leaves and comes back, so bob is seated at the end. A new deal while the result is on
// show cancels the old hand's summary.
TYPED_TEST(SeatingTest, DeferredSeatChangesKeepTheirOrderAndAnEarlyDealDropsTheSummary)
{
    using Table = TypeParam;
    std::vector<int> hand;
    for (int i = 1; i <= Table::Rules::kHandSize; ++i)
        hand.push_back(i);
    const std::string start = Table::kSam ? send("120", join({i32(kMe), flag(false), ids(hand)}))
                                          : send("120", join({i32(kMe), ids(hand)}));
    const std::string finish = Table::kSam ? send("124", join({txt("me"), txt("Nhất"), dbl(1), i16(0), flag(true), i16(52)}))
                                           : send("124", join({flag(false), txt("me"), txt("Nhất"), dbl(1), i16(0), flag(true), i16(52)}));
    this->open(join({
        R"({"on":"go","do":[)" + send("108", join({i32(1000), i32(15), i32(0), flag(false), entry("me", kMe, kOwnAccount, 1, 0),
                                                   entry("bob", 11, 1002, 1, 1)})) + "]}",
        R"({"on":"deal","do":[)" + start + "," + send("110", i32(11)) + "," + send("109", entry("bob", 12, 1002, 1, 1)) + "]}",
        R"({"on":"end","do":[)" + finish + "]}",
        R"({"on":"again","do":[)" + start + "]}",
    }));
    auto* scene = this->scene;
    HeardCommands heard;
    this->server("go", [&] { return scene->getPlayerList().size() == 2; });
    // Frozen in virtual time until the table has heard both: the deal cannot end before they arrive.
    this->server("deal", [&] { return heard.count("110") == 1 && heard.count("109") == 1; });
    ASSERT_TRUE(scene->isDealing());
    EXPECT_NE(scene->getPlayerBySFSId(11), nullptr) << "nothing applies during the deal";
    this->test.advance(2.1);
    EXPECT_FALSE(scene->isDealing());
    EXPECT_EQ(scene->getPlayerBySFSId(11), nullptr);
    ASSERT_NE(scene->getPlayerBySFSId(12), nullptr) << "the re-arrival comes after the departure";
    EXPECT_EQ(scene->getPlayerList().size(), 2u);

    this->server("end", [&] { return scene->isShowingResult(); });
    this->test.advance(1);
    this->server("again", [&] { return scene->isPlaying(); });
    this->test.advance(4);
    EXPECT_EQ(this->test.findByTag(TypeParam::Scene::kSummaryTag), nullptr) << "the old hand's summary never opens";
    EXPECT_TRUE(scene->isPlaying());
}

// A departure while the result is on show: the seat keeps its record, and its info button
// still names the right player.
TYPED_TEST(SeatingTest, ADepartureDuringTheResultLeavesTheSeatSafe)
{
    using Table = TypeParam;
    const std::string finish = Table::kSam ? send("124", join({txt("me"), txt("Nhất"), dbl(1), i16(0), flag(true), i16(52)}))
                                           : send("124", join({flag(false), txt("me"), txt("Nhất"), dbl(1), i16(0), flag(true), i16(52)}));
    this->open(join({
        R"({"on":"go","do":[)" + send("108", join({i32(1000), i32(15), i32(0), flag(false), entry("me", kMe, kOwnAccount, 1, 0),
                                                   entry("bob", 11, 1002, 1, 1)})) + "]}",
        R"({"on":"end","do":[)" + finish + "," + send("110", i32(11)) + "]}",
    }));
    auto* scene = this->scene;
    this->server("go", [&] { return scene->getPlayerList().size() == 2; });
    auto* bobSeat = scene->getUiPlayerBySFSId(11);
    ASSERT_NE(bobSeat, nullptr);
    this->server("end", [&] { return scene->getPlayerList().size() == 1; });
    ASSERT_NE(bobSeat->getRecord(), nullptr);
    EXPECT_EQ(bobSeat->getRecord()->serverUserId, 11);
    bobSeat->getKickButton()->setVisible(false);  // placeholder images are large enough to overlap
    ASSERT_TRUE(this->test.tap(bobSeat->getInfoButton()));
    ASSERT_TRUE(this->waitSent("info_player"));
}

// Each seat's "i" asks for that seat's player and opens the card the server sends for it: the
// server answers each id with its own player, so a wrong id or a wrong seat shows a wrong name.
TYPED_TEST(SeatingTest, EachSeatsInfoButtonOpensThatSeatsPlayer)
{
    const struct {
        const char* name;
        int sid;
    } seats[] = {{"me", kMe}, {"bob", 11}, {"cuc", 12}};
    std::vector<std::string> rules = {on("go", {waiting({entry("me", kMe, kOwnAccount, 1000, 0), entry("bob", 11, 1002, 2000, 1),
                                                         entry("cuc", 12, 1003, 3000, 2)})})};
    for (const auto& s : seats)
        rules.push_back(R"({"on":"info_player","data":[)" + i32(s.sid) + R"(],"do":[)" +
                        send("info_player_rs", join({txt(s.name), dbl(500), i32(0), i32(0), i32(0), i32(3), i32(1000 + s.sid),
                                                     i32(s.sid), i32(0)})) + "]}");
    this->open(join(rules));
    auto* scene = this->scene;
    this->server("go", [&] { return scene->getPlayerList().size() == 3; });
    this->test.frame();
    for (const auto& s : seats) {
        SCOPED_TRACE(s.name);
        auto* seat = scene->getUiPlayerBySFSId(s.sid);
        ASSERT_NE(seat, nullptr);
        const size_t before = this->sent("info_player");
        ASSERT_TRUE(this->test.tap(seat->getInfoButton()));
        ASSERT_TRUE(this->waitSent("info_player", before + 1));
        const auto asked = this->peer.requests("info_player").back();
        EXPECT_EQ(asked.data, (platform::PayloadBuffer::Bytes{0, 0, 0, static_cast<uint8_t>(s.sid)}));
        InfoPlayer* card = nullptr;
        ASSERT_TRUE(this->test.pumpUntil([&] { return (card = this->test.template findByType<InfoPlayer>()) != nullptr; }));
        EXPECT_EQ(card->getUser()->name, s.name);
        card->onClose();
        ASSERT_TRUE(this->test.pumpUntil([&] { return this->test.template findByType<InfoPlayer>() == nullptr; }));
    }
}
