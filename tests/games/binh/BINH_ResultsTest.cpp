/*
 * Plays the end of a hand on simulated time and checks what the table shows and when. endHand
 * deals, delivers the money in 133 if there are rows, then both hands in 134, which starts the
 * display. advanceTo then moves to absolute times, so a test reads like a timeline. Pictures are
 * looked up by name on the card layer, money labels on the scene itself. A new table state must
 * stop the steps still to come.
 */
#include <gtest/gtest.h>

#include "platform/view/BitmapText.h"
#include "platform/view/Picture.h"
#include "tests/games/binh/BinhTable.h"

using namespace binh_test;

namespace {

// The pair is listed from both sides, but only one result picture per row is expected on screen.
const char* kCompares = R"([{"idx1":11,"idx2":12,"soChi":"1, 0, 2"},{"idx1":12,"idx2":11,"soChi":"2, 1, 1"}])";
const char* kSaps = R"([{"sfsId":11,"thuacalang":false,"thangcalang":true,"xinthuacalang":false},
                        {"sfsId":99,"thuacalang":true,"thangcalang":false,"xinthuacalang":false}])";

}  // namespace

class BinhResultsTest : public BinhTableTest {
public:
    // Keeps the order of the layer's children, so sweep[0] belongs to the first entry of kSaps and
    // sweep[1] to the second.
    std::vector<platform::Picture*> pictures(const std::string& name) const
    {
        std::vector<platform::Picture*> out;
        for (platform::ViewElement* e : scene()->cardLayer()->getChildren())
            if (e->getName() == name)
                if (auto* p = dynamic_cast<platform::Picture*>(e))
                    out.push_back(p);
        return out;
    }
    // Null as long as the place has no label, so tests can ask for absence too. Position 0 is the
    // own seat.
    platform::BitmapText* money(int position) const
    {
        return dynamic_cast<platform::BitmapText*>(scene()->getChildByName("money" + std::to_string(position)));
    }
    // Lan sits at the top (position 2) facing the own seat.
    void endHand(int16_t ownKind, int16_t lanKind, const std::vector<MoneyRow>& rows)
    {
        seatAndDeal();
        // Empty rows leave 133 out, which lets a test deliver it late or not at all.
        if (!rows.empty())
            deliver("133", end133(rows));
        deliver("134", end134({{kOwn, ints(plainHand()), ownKind}, {kLan, ints(threeStraights()), lanKind}},
                              kCompares, kSaps));
    }
    // t counts from the start of the test and must not go backwards. Only this method moves m_now:
    // a direct test.advance is not counted, and endHand does not reset it. A second hand in the
    // same test therefore uses relative times.
    void advanceTo(double t)
    {
        test.advance(t - m_now);
        m_now = t;
    }

private:
    double m_now = 0;
};

TEST_F(BinhResultsTest, TwoOrdinaryHandsOpenRowByRowThenShowTheMoney)
{
    endHand(2, 2, {{kOwn, -1, "Thua 1 chi"}, {kLan, 1, "Thắng 1 chi"}, {99, 0, "?"}});
    EXPECT_EQ(scene()->cardLayer()->getChildrenCount(), 26u + 2u) << "13 cards each, two sweep badges";
    EXPECT_TRUE(scene()->ownHand().empty()) << "the arranging hand is gone";
    ASSERT_TRUE(scene()->moneyChange()[0].has_value());
    EXPECT_EQ(*scene()->moneyChange()[0], -1) << "a loss of one chip is a loss, not an empty place";

    const struct {
        double at;
        int row;
        const char* chi;  // own result against Lan's row
    } steps[] = {{1.05, 1, "thua.png"}, {6.05, 2, "thang.png"}, {11.05, 3, "thang.png"}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.row);
        // Looks shortly before and after each opening. For row 2, nothing may be there at 5.95,
        // and both pictures must be at 6.05.
        advanceTo(s.at - 0.1);
        EXPECT_TRUE(pictures("handType" + std::to_string(s.row)).empty());
        advanceTo(s.at);
        EXPECT_EQ(pictures("handType" + std::to_string(s.row)).size(), 2u) << "one per player";
        const auto chi = pictures("chiResult" + std::to_string(s.row));
        ASSERT_EQ(chi.size(), 1u) << "only the own result, on the opponent's rows";
        EXPECT_EQ(chi[0]->getImageName(), s.chi);
    }
    advanceTo(14.1);
    EXPECT_EQ(money(0), nullptr);
    advanceTo(14.3);
    ASSERT_NE(money(0), nullptr);
    EXPECT_EQ(money(0)->getString(), "-1");
    EXPECT_EQ(money(0)->getFontFile(), "BINH_Resource/LosemoneyFont.fnt");
    ASSERT_NE(money(2), nullptr);
    EXPECT_EQ(money(2)->getString(), "+1");
    EXPECT_EQ(money(2)->getFontFile(), "BINH_Resource/WinmoneyFont.fnt");
    // Places 1 and 3 are empty. The row for id 99 is kept in finishData but gets no label.
    EXPECT_EQ(money(1), nullptr);
    EXPECT_EQ(money(3), nullptr);
    EXPECT_EQ(scene()->finishData().size(), 3u);
    EXPECT_EQ(scene()->finishData()[2].name, "") << "a row for a player no longer here keeps an empty name";

    const auto sweep = pictures("sweep");
    // The badges exist from the end of the hand, hidden by opacity 0, so the test watches their
    // opacity and not their presence.
    ASSERT_EQ(sweep.size(), 2u);
    EXPECT_EQ(sweep[0]->getImageName(), "thangcalang.png");
    EXPECT_EQ(sweep[0]->getOpacity(), 0) << "the badges wait a second after the money";
    advanceTo(15.6);
    EXPECT_GT(sweep[0]->getOpacity(), 0);
    EXPECT_EQ(sweep[1]->getImageName(), "thuacalang.png");
    EXPECT_EQ(sweep[1]->getPosition(), (platform::Point2{0, 0})) << "a player not at the table: the corner, as always";

    advanceTo(19.3);
    EXPECT_NE(scene()->getChildByTag(100), nullptr) << "the summary";
    advanceTo(24.4);
    EXPECT_EQ(scene()->getChildByTag(100), nullptr);
    advanceTo(40);
    EXPECT_EQ(scene()->getChildByTag(100), nullptr) << "once per hand";
}

// Kind 1 for Lan leaves one ordinary hand. There are no row pictures or row results, her special
// picture is there from the start, and the money is out by 12.3 instead of 14.3.
TEST_F(BinhResultsTest, WithOneOrdinaryHandEveryCardOpensAtOnce)
{
    endHand(2, 1, {{kOwn, 0, "Hòa"}, {kLan, 0, "Hòa"}});
    const auto special = pictures("specialHand");
    ASSERT_EQ(special.size(), 1u);
    EXPECT_EQ(special[0]->getImageName(), "sanhrongdonghoa.png");
    advanceTo(1.05);
    EXPECT_TRUE(pictures("handType1").empty());
    EXPECT_TRUE(pictures("chiResult1").empty());
    advanceTo(12.3);
    ASSERT_NE(money(0), nullptr);
    // Zero is shown as a win, with a plus sign and the winning font.
    EXPECT_EQ(money(0)->getString(), "+0");
    EXPECT_EQ(money(0)->getFontFile(), "BINH_Resource/WinmoneyFont.fnt");
}

TEST_F(BinhResultsTest, FoulHandShowsItsPictureForTheWholeDisplay)
{
    endHand(0, 2, {{kOwn, -1500, "Binh lủng"}, {kLan, 1500, ""}});
    advanceTo(1.5);
    auto foul = pictures("specialHand");
    ASSERT_EQ(foul.size(), 1u);
    EXPECT_EQ(foul[0]->getImageName(), "binhlung.png");
    advanceTo(12.3);
    ASSERT_NE(money(0), nullptr);
    // Thousands are split by a dot, so -1500 reads -1.500.
    EXPECT_EQ(money(0)->getString(), "-1.500");
}

TEST_F(BinhResultsTest, LateOrMissingSummaryAndANewTableStopTheDisplay)
{
    {
        SCOPED_TRACE("\"133\" after the display time shows no labels");
        endHand(2, 2, {});
        advanceTo(14.5);
        // Too late for labels or an automatic summary, but the data is still kept, as the menu
        // call below shows.
        deliver("133", end133({{kOwn, 200, "Thắng"}}));
        advanceTo(30);
        EXPECT_EQ(money(0), nullptr);
        EXPECT_EQ(scene()->getChildByTag(100), nullptr);
        scene()->onShowTongKetPress();
        EXPECT_NE(scene()->getChildByTag(100), nullptr) << "the summary is still there from the menu";
    }
    {
        SCOPED_TRACE("a new table state cancels every late step");
        deliver("100", table100({{kOwn, 0}, {kLan, 1}}));
        endHand(2, 2, {{kOwn, 200, "Thắng"}});
        // Stops between row 1, due near 1 s, and row 2, due near 6 s, so steps are still pending
        // when the new state arrives.
        test.advance(5);
        deliver("100", table100({{kOwn, 0}, {kLan, 1}}));
        // Runs to 25 s after the hand's end, past the times at which row 2 and the money would
        // have appeared.
        test.advance(20);
        EXPECT_EQ(money(0), nullptr);
        EXPECT_TRUE(pictures("chiResult2").empty());
        EXPECT_EQ(scene()->cardLayer()->getChildrenCount(), 0u);
    }
    {
        SCOPED_TRACE("a watcher ignores the end of the hand");
        // The own player is not among the seats of a running hand, which makes this client a
        // watcher.
        deliver("100", table100({{kLan, 0}, {kBao, 1}}, [] { TableState s; s.playing = true; return s; }()));
        deliver("134", end134({{kLan, ints(plainHand()), 2}, {kBao, ints(threeStraights()), 2}}));
        EXPECT_EQ(scene()->cardLayer()->getChildrenCount(), 0u);
    }
}
