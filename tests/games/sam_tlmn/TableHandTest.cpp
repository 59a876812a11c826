/*
 * Plays one scripted hand through the table scene, once for Sâm and once for Tiến lên, with a
 * scripted server answering the client's commands. The whole script is loaded before play starts;
 * from then on the test taps a control, runs frames until the reply shows in the scene, and checks
 * seats, board, buttons and selection. Later steps build on earlier ones: the cards tapped, the
 * script's conditions and the cards left in the result come from the same hand, so a change to one
 * has to be carried through the others.
 */
#include <gtest/gtest.h>

#include "games/sam_tlmn/SheddingCardManager.h"
#include "platform/view/FramePanel.h"
#include "platform/view/RadialTimer.h"
#include "platform/view/TextLabel.h"
#include "tests/games/sam_tlmn/ShedTable.h"

using namespace shedtest;

namespace {

template <class Table>
using HandTest = TableFixture<Table>;
using Tables = ::testing::Types<SamTable, TlmnTable>;
TYPED_TEST_SUITE(HandTest, Tables, TableNames);

template <class Table>
std::string playType(int type)
{
    return Table::kSam ? i16(type) : i32(type);  // Sâm sends a play's type as a Short
}

// "121": next in turn, who played, the cards, the play's type.
template <class Table>
std::string play(int next, int who, const std::vector<int>& cards, int type)
{
    // The count is taken from the list itself, so the two fields of the message cannot disagree.
    return send("121", join({i32(next), i32(who), i16(static_cast<long>(cards.size())), ids(cards), playType<Table>(type)}));
}

// Must differ from kMe, because seats are looked up by server id.
constexpr int kBob = 11;

}  // namespace

// One whole hand against the server: the deal, a tap, a play each, a pass, a new round, a
// hinted pair, the result, and the summary four seconds later.
TYPED_TEST(HandTest, OneHandFromTheDealToTheSummary)
{
    using Table = TypeParam;
    const std::vector<int> hand = Table::kSam ? std::vector<int>{1, 2, 5, 9, 10, 14, 18, 22, 26, 52}
                                              : std::vector<int>{1, 2, 5, 9, 10, 14, 18, 22, 26, 30, 34, 38, 52};
    std::vector<int> left(hand.begin(), hand.end());
    // The own player plays 1, then 9 and 10, so 7 of the 10 Sâm cards or 10 of the 13 Tiến lên
    // cards remain. The result message and the last check of the own seat both use this list.
    std::erase_if(left, [](int id) { return id == 1 || id == 9 || id == 10; });
    const std::string start = Table::kSam ? send("120", join({i32(kMe), flag(false), ids(hand)}))
                                          : send("120", join({i32(kMe), ids(hand)}));
    // Bob's entry has a card count of 0 and so no ids after it, and his true flag is followed by
    // one more value; the own entry lists its cards and ends at the false flag.
    const std::string finish = send(
        "124", join({Table::kSam ? std::string() : flag(false),  // Tiến lên opens with its result flags
                     txt("bob"), txt("Nhất"), dbl(13000), i16(0), flag(true), i16(52),
                     txt("me"), txt("Thua"), dbl(-13000), i16(static_cast<long>(left.size())), ids(left), flag(false)}));
    auto clean = [](std::string s) {  // the Sâm "124" has no leading flag
        // Only a message whose array begins with a comma is changed; the Tiến lên one begins with
        // its flag and passes through as it is.
        if (s.find("[,") != std::string::npos)
            s.replace(s.find("[,"), 2, "[");
        return s;
    };
    // The two "121" steps are told apart by their data, card 1 and then cards 9 and 10. The reply
    // to the pass hands over the turn, opens the new round and has bob lead a pair, all in one
    // step.
    this->open(join({
        R"({"on":"go","do":[)" + send("108", join({i32(1000), i32(15), i32(0), flag(false), entry("me", kMe, kOwnAccount, 50000, 0)})) +
            "," + send("109", entry("bob", kBob, 1002, 30000, 1)) + "]}",
        R"({"on":"120","do":[)" + start + "]}",
        R"({"on":"121","data":[)" + ids({1}) + R"(],"do":[)" + play<Table>(kBob, kMe, {1}, 1) + "," + play<Table>(kMe, kBob, {6}, 1) + "]}",
        R"({"on":"123","do":[)" + send("123", join({i32(kBob), i32(kMe)})) + "," + send("122", i32(kBob)) + "," +
            play<Table>(kMe, kBob, {7, 8}, 2) + "]}",
        R"({"on":"121","data":[)" + ids({9, 10}) + R"(],"do":[)" + play<Table>(kBob, kMe, {9, 10}, 2) + "," + clean(finish) + "]}",
    }));
    auto* scene = this->scene;

    this->server("go", [&] { return scene->getPlayerList().size() == 2; });
    EXPECT_EQ(scene->getStatusLabel()->getString(), "Bạn là chủ bàn, hãy chia bài hoặc mời thêm người chơi để bắt đầu.")
        << "a snapshot of one player; an arrival leaves the text";
    // The 1000 and 15 of the "108" snapshot come out as the stake, with a dot between the
    // thousands, and the seconds of a turn.
    EXPECT_EQ(scene->getTopBar()->getSecondLine()->getString(), "Cược 1.000 Chip - Thời gian:15s");
    EXPECT_EQ(scene->getTopBar()->getFirstLine()->getString(), "Tập sự - Phòng 12 - Bàn 7");
    ASSERT_TRUE(scene->getStartButton()->isVisible());
    auto* bobSeat = scene->getUiPlayerBySFSId(kBob);
    ASSERT_NE(bobSeat, nullptr);
    EXPECT_EQ(bobSeat->getSeatPosition(), Table::kSam ? 4 : 3);
    EXPECT_TRUE(bobSeat->getKickButton()->isVisible()) << "the owner kicks the others";

    ASSERT_TRUE(this->test.tap(scene->getStartButton()));
    ASSERT_TRUE(this->test.pumpUntil([&] { return scene->isPlaying(); }));
    EXPECT_TRUE(scene->isDealing());
    EXPECT_EQ(scene->getActionStatus(), 3);
    EXPECT_EQ(bobSeat->getCards().size(), static_cast<size_t>(Table::Rules::kHandSize));
    EXPECT_TRUE(scene->getUiPlayerBySFSId(kMe)->getRing()->isVisible());
    EXPECT_FALSE(scene->getStartButton()->isVisible());
    // Steps a tenth of a second past the deal's length, so the checks below see the table after
    // the deal and not its last frame.
    this->test.advance(Table::kDeal + 0.1);
    EXPECT_FALSE(scene->isDealing());
    EXPECT_EQ(scene->getBoard()->getChildrenCount(), 0u) << "the deal's cards are gone";

    ASSERT_TRUE(this->test.tap(this->ownCard(1)));
    EXPECT_EQ(scene->getSelection(), std::vector<int32_t>{1}) << "no play to beat: the tap toggles";
    ASSERT_TRUE(this->tapText("Đánh bài"));
    // Bob's play is the second message of the step, so once his count drops the own play has been
    // handled too.
    ASSERT_TRUE(this->test.pumpUntil([&] { return bobSeat->getCards().size() == static_cast<size_t>(Table::Rules::kHandSize - 1); }));
    EXPECT_TRUE(scene->getSelection().empty()) << "the own play came back";
    EXPECT_EQ(scene->getActionStatus(), 3);
    EXPECT_EQ(scene->getBoard()->getChildrenCount(), 2u) << "two sets on the board";

    ASSERT_TRUE(this->tapText("Bỏ lượt"));
    ASSERT_TRUE(this->test.pumpUntil([&] { return bobSeat->getCards().size() == static_cast<size_t>(Table::Rules::kHandSize - 3); }));
    EXPECT_EQ(scene->getBoardType(), 2);
    // Without the clearing there would be four cards here: 1 and 6 from the old round, then 7 and
    // 8.
    EXPECT_EQ(scene->getBoard()->getChildrenCount(), 2u) << "the new round cleared the board before bob's pair";

    ASSERT_TRUE(this->test.tap(this->ownCard(9)));
    EXPECT_EQ(scene->getSelection(), (std::vector<int32_t>{9, 10})) << "the hint picks the pair";
    ASSERT_TRUE(this->tapText("Đánh bài"));
    ASSERT_TRUE(this->test.pumpUntil([&] { return scene->isShowingResult(); }));
    EXPECT_FALSE(scene->isPlaying());
    EXPECT_EQ(scene->getActionStatus(), Table::Rules::kButtonsLiveAfterResult ? 1 : 0) << "Tiến lên keeps the buttons of the last turn until the reset";
    auto* ownSeat = scene->getUiPlayerBySFSId(kMe);
    EXPECT_EQ(ownSeat->getCards().size(), left.size()) << "the hand left, face up";
    for (auto* card : bobSeat->getCards())
        EXPECT_FALSE(card->getButton()->isTouchEnabled()) << "another player's cards take no taps";

    this->test.advance(4.1);
    EXPECT_FALSE(scene->isShowingResult());
    EXPECT_NE(this->test.findByTag(TypeParam::Scene::kSummaryTag), nullptr) << "the summary opens at the reset";
    EXPECT_EQ(scene->getActionStatus(), 0);
    EXPECT_TRUE(scene->getStartButton()->isVisible());
    EXPECT_EQ(scene->getBoardType(), -1);
    // Counted over the whole hand, so a tap or a hint that sent a play by itself would show up as
    // a third "121".
    EXPECT_EQ(this->sent("121"), 2u);
    EXPECT_EQ(this->sent("123"), 1u);
}
