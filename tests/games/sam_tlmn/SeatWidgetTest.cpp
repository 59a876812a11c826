// One seat on its own: the turn ring's share over time, the VIP badge by tier, Sâm's báo
// marker on a last card, and the drop test of a dragged seat.
#include <gtest/gtest.h>

#include "core/GVariables.h"
#include "games/sam_tlmn/SAM_Player.h"
#include "games/sam_tlmn/TLMN_Player.h"
#include "platform/testing/TestHost.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"
#include "platform/view/RadialTimer.h"
#include "platform/view/Sheet.h"
#include "tests/games/sam_tlmn/ShedWidgets.h"

using namespace shedtest;
using platform::testing::TestHost;

namespace {

template <class Twin>
struct SeatWidget : ::testing::Test {
    using Seat = SheddingPlayer<typename Twin::Rules>;
    using Record = typename Seat::PlayerData;
    TestHost host{{960, 640}};
    platform::Sheet* table = nullptr;
    int savedZone = 0, savedAccount = 0;
    void SetUp() override
    {
        savedZone = GVariables::m_iCurrentZone;
        savedAccount = GVariables::m_iPellavoId;
        GVariables::m_iCurrentZone = 0;
        GVariables::m_iPellavoId = 1001;
        for (const char* name : {"SAM/player_frame.png", "TLMN/player_frame.png"})
            addImage(name, 100, 60);
        table = platform::Sheet::create();
        host.runScreen(table);
    }
    void TearDown() override
    {
        GVariables::m_iCurrentZone = savedZone;
        GVariables::m_iPellavoId = savedAccount;
    }
    Seat* seat(int position, Record* record = nullptr)
    {
        Seat* s = Seat::create(position);
        s->setPosition(480, 320);
        table->addChild(s);
        if (record)
            s->initPlayer(record, false);
        return s;
    }
    static Record* record(int account, std::vector<int32_t> hand = {}, int16_t vip = 0)
    {
        Record* r = Record::create();
        r->accountId = account;
        r->serverUserId = account;
        r->seatIndex = 1;
        r->vipTier = vip;
        r->hand = std::move(hand);
        return r;
    }
};

using Twins = ::testing::Types<SamTwin, TlmnTwin>;
TYPED_TEST_SUITE(SeatWidget, Twins, TwinNames);

}  // namespace

// The share left: full at a fresh turn, the part still left of a turn joined late, capped at a
// whole turn, run down to empty. With no turn length known it counts the seconds left from full,
// or, with none either, stands full and still only to mark whose turn it is.
TYPED_TEST(SeatWidget, TheRingShowsTheShareOfTheTurnLeft)
{
    const struct {
        const char* why;
        float turn, left;
        float atStart;
        float after3;
        float runs;  // seconds until empty; 0: never moves
    } cases[] = {
        {"a fresh turn", 15, 0, 100, 80, 15},
        {"joined with 5 s left", 15, 5, 100.0f / 3, 100.0f / 3 - 20, 5},
        {"more left than a turn", 15, 20, 100, 80, 15},
        {"no turn length, 6 s left", 0, 6, 100, 50, 6},
        {"nothing known", 0, 0, 100, 100, 0},
        {"a negative length", -4, 0, 100, 100, 0},
    };
    auto* s = this->seat(2, this->record(7));
    auto* ring = s->getRing();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        s->setInTurn(c.turn, c.left);
        EXPECT_TRUE(ring->isVisible());
        EXPECT_NEAR(ring->getPercentage(), c.atStart, 0.5);
        this->host.advance(3);
        EXPECT_NEAR(ring->getPercentage(), c.after3, 0.5);
        this->host.advance(c.runs > 0 ? c.runs : 20);
        EXPECT_NEAR(ring->getPercentage(), c.runs > 0 ? 0 : 100, 0.01);
        EXPECT_EQ(ring->getRunningMotionCount(), 0u);
        s->setNotInTurn();
        EXPECT_FALSE(ring->isVisible());
    }
    s->setInTurn(15, 0);  // a new turn mid-count starts over, one count at a time
    this->host.advance(6);
    s->setInTurn(15, 0);
    EXPECT_NEAR(ring->getPercentage(), 100, 0.5);
    EXPECT_EQ(ring->getRunningMotionCount(), 1u);
}

TYPED_TEST(SeatWidget, TheVipBadgeFollowsTheTier)
{
    const struct {
        int16_t tier;
        const char* image;
    } cases[] = {{-1, ""}, {0, ""}, {1, "vipkimcuong.png"}, {2, "vipkimcuong.png"}, {3, "vipvang.png"},
                 {4, "vipbac.png"}, {5, "vipdong.png"}, {6, ""}, {32767, ""}};
    auto* s = this->seat(2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tier);
        EXPECT_EQ(TestFixture::Seat::vipImage(c.tier), c.image);
        s->initPlayer(this->record(7, {}, c.tier), false);
        EXPECT_EQ(s->getVipBadge()->isVisible(), *c.image != '\0');
        if (*c.image) {
            EXPECT_EQ(s->getVipBadge()->getTexture()->getName(), c.image);
        }
    }
}

// Sâm marks a seat down to its last card; Tiến lên has no marker.
TYPED_TEST(SeatWidget, TheBaoMarkerShowsOnALastCardInSamAlone)
{
    auto* s = this->seat(2, this->record(7, {-1, -1}));
    if constexpr (!TypeParam::kSam) {
        EXPECT_EQ(s->getBaoMarker(), nullptr);
        return;
    }
    ASSERT_NE(s->getBaoMarker(), nullptr);
    EXPECT_FALSE(s->getBaoMarker()->isVisible());
    s->getRecord()->hand = {-1, -1};
    s->initCard();
    EXPECT_FALSE(s->getBaoMarker()->isVisible());
    auto* play = SheddingDanhData<typename TypeParam::Rules>::create();
    play->playerId = 7;
    play->cards = {5};
    s->danhbai(*play);
    EXPECT_EQ(s->getCards().size(), 1u);
    EXPECT_TRUE(s->getBaoMarker()->isVisible()) << "one card left";
    s->danhbai(*play);
    EXPECT_FALSE(s->getBaoMarker()->isVisible()) << "none left";
    s->getRecord()->hand = {9};
    s->initCard();
    EXPECT_TRUE(s->getBaoMarker()->isVisible());
    s->reset();
    EXPECT_FALSE(s->getBaoMarker()->isVisible());
}

// A dragged seat is dropped on this one when a box of the frame's own size centred on the drop
// point overlaps it: any of its four corners inside, or, where the frame is drawn smaller than
// its image, the box covering the seat whole.
TYPED_TEST(SeatWidget, ADropCountsWhenAnyCornerOfItsBoxReachesTheSeat)
{
    auto* s = this->seat(2, this->record(7));
    const platform::Rect2 area = s->getDragArea()->getWorldBoundingBox();
    const platform::Extent2 own = s->getDragArea()->getContentSize();
    const float rx = area.size.width / 2 + own.width / 2, ry = area.size.height / 2 + own.height / 2;
    const platform::Point2 c{area.midX(), area.midY()};
    ASSERT_GT(own.width, area.size.width) << "the frame is drawn smaller than its image here";
    const struct {
        const char* why;
        float dx, dy;
        bool hit;
    } cases[] = {
        {"on the seat, the box covering it whole", 0, 0, true},
        {"a little off, still covering it", 1, -1, true},
        {"right, the left corners reach", rx - 1, 0, true},
        {"left, the right corners reach", -(rx - 1), 0, true},
        {"above, the lower corners reach", 0, ry - 1, true},
        {"below, the upper corners reach", 0, -(ry - 1), true},
        {"up right: the lower left corner alone", rx - 1, ry - 1, true},
        {"down left: the upper right corner alone", -(rx - 1), -(ry - 1), true},
        {"up left: the lower right corner alone", -(rx - 1), ry - 1, true},
        {"down right: the upper left corner alone", rx - 1, -(ry - 1), true},
        {"just past on the right", rx + 1, 0, false},
        {"just past below", 0, -(ry + 1), false},
        {"just past a corner", rx + 1, ry + 1, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.why);
        EXPECT_EQ(s->checkDrag({c.x + k.dx, c.y + k.dy}), k.hit);
    }
}
