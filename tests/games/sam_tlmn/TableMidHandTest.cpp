/*
 * Sends arrivals and departures to a table in the middle of a hand, for Sâm and Tiến lên alike,
 * and checks which seats react. Pointers to the seats are taken once, after the deal, and compared
 * after later messages, which tells a seat that was kept from one that was rebuilt for the same
 * player. The first test goes on through the result to the reset, where the seating is made anew;
 * the second stays within the hand.
 */
#include <gtest/gtest.h>

#include "platform/view/PushButton.h"
#include "platform/view/RadialTimer.h"
#include "tests/games/sam_tlmn/ShedTable.h"

using namespace shedtest;

namespace {

template <class Table>
using MidHandTest = TableFixture<Table>;
using Tables = ::testing::Types<SamTable, TlmnTable>;
TYPED_TEST_SUITE(MidHandTest, Tables, TableNames);

constexpr int kBob = 11;
constexpr int kCat = 12;
constexpr int kDan = 13;

}  // namespace

// During a hand only the seat that comes or goes changes: the leaver's seat keeps its cards
// face down and fades, the newcomer gets a free seat with no cards, every other hand, ring and
// control stays, the owner gets no kick, drag or start button; the reset reseats everyone.
TYPED_TEST(MidHandTest, ArrivalsAndDeparturesChangeOnlyTheirSeatUntilTheHandEnds)
{
    using Table = TypeParam;
    constexpr size_t kHand = Table::Rules::kHandSize;
    // Dan arrives with seat index 2, the one cat had in the snapshot, and cat's place must not
    // move because of it. The result names me and cat only, yet dan has to be seated at the reset.
    this->open(join({
        on("go", {waiting({entry("me", kMe, kOwnAccount, 1, 0), entry("bob", kBob, 1002, 1, 1), entry("cat", kCat, 1003, 1, 2)})}),
        on("deal", {deal<Table>(kMe, plainHand<Table>())}),
        on("leave", {send("110", i32(kBob))}),
        on("come", {send("109", entry("dan", kDan, 1004, 1, 2))}),
        on("end", {result<Table>({{"me", 10}, {"cat", -10}})}),
    }));
    auto* scene = this->scene;
    this->server("go", [&] { return scene->getPlayerList().size() == 3; });
    this->server("deal", [&] { return scene->isPlaying(); });
    this->test.advance(Table::kDeal + 0.1);
    auto* me = scene->getUiPlayerBySFSId(kMe);
    auto* bob = scene->getUiPlayerBySFSId(kBob);
    auto* cat = scene->getUiPlayerBySFSId(kCat);
    ASSERT_TRUE(me && bob && cat);
    ASSERT_EQ(me->getCards().size(), kHand);
    // Taken before anyone leaves, as the place that cat must keep until the hand ends.
    const int catPlace = cat->getSeatPosition();

    // Run after the deal, the departure and the arrival, always against the same two seats, so a
    // change that crept in at one step is reported under that step's name.
    auto unchanged = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(me->getCards().size(), kHand);
        EXPECT_EQ(cat->getCards().size(), kHand);
        EXPECT_EQ(cat->getSeatPosition(), catPlace);
        EXPECT_EQ(scene->getUiPlayerBySFSId(kCat), cat);
        EXPECT_TRUE(me->getRing()->isVisible()) << "the turn goes on";
        // Exactly one motion: none would mean the countdown had stopped, two that a second one had
        // been started on top of it.
        EXPECT_EQ(me->getRing()->getRunningMotionCount(), 1u);
        EXPECT_EQ(scene->getActionStatus(), 3);
        EXPECT_FALSE(cat->getKickButton()->isVisible()) << "no kick during a hand";
        EXPECT_FALSE(cat->getDragArea()->isTouchEnabled()) << "no drag during a hand";
        EXPECT_FALSE(scene->getStartButton()->isVisible()) << "no deal during a hand";
    };
    unchanged("dealt");

    this->server("leave", [&] { return scene->getPlayerList().size() == 2; });
    unchanged("after the departure");
    EXPECT_TRUE(bob->isVisible());
    EXPECT_TRUE(bob->isGone());
    EXPECT_LT(bob->getOpacity(), 255);
    EXPECT_EQ(bob->getCards().size(), kHand) << "the leaver's cards stay, face down";
    // An id of -1 marks a card whose face is not known to the client.
    for (auto* card : bob->getCards())
        EXPECT_EQ(card->getId(), -1);
    // The first tap goes through the button and is refused because it is hidden; the second
    // touches the bare spot on the screen. The frames after it give a message time to go out
    // before the count.
    EXPECT_FALSE(this->test.tap(scene->getStartButton()));
    this->test.tapAt(scene->getStartButton()->getWorldCenter());
    for (int i = 0; i < 5; ++i)
        this->test.frame();
    EXPECT_EQ(this->sent("120"), 0u) << "a tap where the start button sits deals nothing";

    this->server("come", [&] { return scene->getPlayerList().size() == 3; });
    unchanged("after the arrival");
    auto* dan = scene->getUiPlayerBySFSId(kDan);
    ASSERT_NE(dan, nullptr);
    EXPECT_TRUE(dan->isVisible());
    EXPECT_NE(dan, bob) << "the leaver's seat is still showing its cards";
    EXPECT_TRUE(dan->getCards().empty());
    EXPECT_FALSE(dan->getRing()->isVisible());
    EXPECT_FALSE(dan->getKickButton()->isVisible());
    EXPECT_TRUE(bob->isGone());

    this->server("end", [&] { return scene->isShowingResult(); });
    this->test.advance(4.1);
    ASSERT_FALSE(scene->isShowingResult());
    EXPECT_EQ(scene->getUiPlayerBySFSId(kBob), nullptr);
    int shown = 0;
    // Goes over all the seats, so bob's old seat, if it were still showing, would make the count
    // four.
    for (auto* seat : scene->getSeats()->getPlayers())
        if (seat->isVisible()) {
            ++shown;
            EXPECT_FALSE(seat->isGone());
            EXPECT_EQ(seat->getOpacity(), 255);
        }
    EXPECT_EQ(shown, 3) << "me, cat and dan, seated anew";
    // The own player still has seat index 0, so the owner's controls return once the hand is over.
    EXPECT_TRUE(scene->getUiPlayerBySFSId(kDan)->getKickButton()->isVisible());
    EXPECT_TRUE(scene->getUiPlayerBySFSId(kCat)->getDragArea()->isTouchEnabled());
    EXPECT_TRUE(scene->getStartButton()->isVisible());
}

// A player who drops out and comes back under a new server id in the same hand takes the seat
// that still shows their cards.
TYPED_TEST(MidHandTest, APlayerBackInTheSameHandGetsTheirSeatAndCardsBack)
{
    using Table = TypeParam;
    // Only the server id differs when bob returns, 21 in place of 11; name, account and seat index
    // are the same. Both messages come in one step, with no reset between them.
    this->open(join({
        on("go", {waiting({entry("me", kMe, kOwnAccount, 1, 0), entry("bob", kBob, 1002, 1, 1)})}),
        on("deal", {deal<Table>(kBob, plainHand<Table>())}),
        on("back", {send("110", i32(kBob)), send("109", entry("bob", 21, 1002, 1, 1))}),
    }));
    auto* scene = this->scene;
    this->server("go", [&] { return scene->getPlayerList().size() == 2; });
    this->server("deal", [&] { return scene->isPlaying(); });
    this->test.advance(Table::kDeal + 0.1);
    auto* bob = scene->getUiPlayerBySFSId(kBob);
    ASSERT_NE(bob, nullptr);
    // Waits for the new id, because the number of players is two both before and after this step.
    this->server("back", [&] { return scene->getPlayerBySFSId(21) != nullptr; });
    EXPECT_EQ(scene->getUiPlayerBySFSId(21), bob);
    EXPECT_FALSE(bob->isGone());
    EXPECT_EQ(bob->getOpacity(), 255);
    EXPECT_EQ(bob->getCards().size(), static_cast<size_t>(Table::Rules::kHandSize));
    // The "109" entry carries no cards, so the hand in the player's record has to be carried over
    // from before the departure, just like the cards on the seat.
    EXPECT_EQ(scene->getPlayerBySFSId(21)->hand.size(), static_cast<size_t>(Table::Rules::kHandSize));
}
