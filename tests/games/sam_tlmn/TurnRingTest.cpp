// The turn ring shows the share of the turn still left: it falls as virtual time passes, on
// whichever message gave the turn, and ends empty rather than sitting full once time is up.
#include <gtest/gtest.h>

#include "platform/view/RadialTimer.h"
#include "tests/games/sam_tlmn/ShedTable.h"

using namespace shedtest;

namespace {

template <class Table>
using TurnRingTest = TableFixture<Table>;
using Tables = ::testing::Types<SamTable, TlmnTable>;
TYPED_TEST_SUITE(TurnRingTest, Tables, TableNames);

constexpr int kBob = 11;
constexpr double kTurn = 15;  // the tables' turn length in these scenarios

}  // namespace

TYPED_TEST(TurnRingTest, TheActiveSeatsShareFallsToEmpty)
{
    using Table = TypeParam;
    const std::vector<int> hand = plainHand<Table>();
    const std::string me = entry("me", kMe, kOwnAccount, 1, 0), bob = entry("bob", kBob, 1002, 1, 1);
    const std::string seated = waiting({me, bob});
    const struct {
        const char* why;
        std::vector<std::string> actions;
        int active;
        double secondsLeft;  // at the start of the count
    } cases[] = {
        {"the deal's first turn", {seated, deal<Table>(kBob, hand)}, kBob, kTurn},
        {"a play passes the turn", {seated, deal<Table>(kMe, hand),
                                    send("121", join({i32(kBob), i32(kMe), i16(1), ids({1}), Table::kSam ? i16(1) : i32(1)}))},
         kBob, kTurn},
        {"a pass", {seated, deal<Table>(kBob, hand), send("123", join({i32(kMe), i32(kBob)}))}, kMe, kTurn},
        {"a new round", {seated, deal<Table>(kBob, hand), send("122", i32(kMe))}, kMe, kTurn},
        {"a running snapshot, 6 s left", {running<Table>(true, {}, {{me, -1, hand}, {bob, 6, {}, Table::Rules::kHandSize}})}, kBob, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        this->SetUp();
        this->open(on("go", c.actions));
        auto* scene = this->scene;
        this->server("go", [&] {
            auto* seat = scene->getUiPlayerBySFSId(c.active);
            return seat && seat->getRing()->isVisible() && scene->getActionStatus() != 0;
        });
        auto* ring = scene->getUiPlayerBySFSId(c.active)->getRing();
        const double first = ring->getPercentage();
        EXPECT_NEAR(first, 100 * c.secondsLeft / kTurn, 1.5);
        this->test.advance(3);
        const double later = ring->getPercentage();
        EXPECT_NEAR(first - later, 100 * 3 / kTurn, 1.5) << "three seconds off the turn";
        this->test.advance(c.secondsLeft);
        EXPECT_EQ(ring->getPercentage(), 0.0f) << "time up: an empty ring, not a full one";
        EXPECT_TRUE(ring->isVisible());
        this->TearDown();
    }
}
