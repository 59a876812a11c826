/*
 * Checks what the table shows after a join, for Sâm and Tiến lên alike. A script's "go" step sends
 * a snapshot, of a running hand or of a waiting table; the test waits until the scene has taken it
 * in, then reads seats, buttons and texts. The tests with a list of cases set the fixture up again
 * for each case, so that each one starts from its own snapshot. The remaining test follows a
 * single table from the snapshot through a result into the next deal.
 */
#include <gtest/gtest.h>

#include "games/sam_tlmn/SheddingCard.h"
#include "games/sam_tlmn/SheddingSetting.h"
#include "platform/view/FramePanel.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"
#include "platform/view/RadialTimer.h"
#include "platform/view/TextLabel.h"
#include "tests/games/sam_tlmn/ShedTable.h"

using namespace shedtest;

namespace {

template <class Table>
using JoinTest = TableFixture<Table>;
using Tables = ::testing::Types<SamTable, TlmnTable>;
TYPED_TEST_SUITE(JoinTest, Tables, TableNames);

constexpr int kBob = 11;
// These texts are compared whole with the status label, so a change of wording in the game has to
// be made here as well.
constexpr const char* kOwnerText = "Bạn là chủ bàn, hãy chia bài hoặc mời thêm người chơi để bắt đầu.";
constexpr const char* kGuestText = "Bạn không phải chủ bàn, hãy chờ chủ bàn chia bài.";
constexpr const char* kWatchText = "Bàn đang chơi, vui lòng chờ đến ván sau.";

// Returns the ids in child order, so a comparison checks the order of the cards as well as which
// ones are there. Children of the board that are not cards are left out.
template <class Scene>
std::vector<int> boardIds(Scene* scene)
{
    std::vector<int> out;
    for (auto* child : scene->getBoard()->getChildren())
        if (auto* card = dynamic_cast<typename Scene::Card*>(child))
            out.push_back(card->getId());
    return out;
}

}  // namespace

// Joining a hand in progress: the board comes back set by set, the turn resumes with its seconds
// left, the player taking part gets the buttons of whoever is in turn, a watcher none and the
// waiting text; nobody is offered a deal, a kick or a drag.
TYPED_TEST(JoinTest, ARunningHandComesBackThroughTheTable)
{
    using Table = TypeParam;
    const std::vector<int> hand = plainHand<Table>();
    // For a seat whose cards the client may not see, the snapshot gives a number of cards in place
    // of their ids.
    const int others = Table::Rules::kHandSize;
    const std::string me = entry("me", kMe, kOwnAccount, 1, 0), bob = entry("bob", kBob, 1002, 1, 1);
    // A seat's second value is the seconds left of its turn, or -1 when it is not in turn, so the
    // seat with 9 has to be the one named by inTurn. The expected status is 3 for the own turn, 1
    // for a participant waiting on another player and 0 for a watcher.
    const struct {
        const char* why;
        bool participant;
        std::vector<RunningSeat> seats;
        int inTurn;
        int status;
        const char* label;
    } cases[] = {
        {"taking part, in turn", true, {{me, 9, hand}, {bob, -1, {}, others}}, kMe, 3, ""},
        {"taking part, bob in turn", true, {{me, -1, hand}, {bob, 9, {}, others}}, kBob, 1, ""},
        {"watching from a seat", false, {{me, -1, {}, others}, {bob, 9, {}, others}}, kBob, 0, kWatchText},
        {"watching, not seated", false, {{bob, 9, {}, others}}, kBob, 0, kWatchText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The framework also calls SetUp before the body and TearDown after it, so both must bear
        // being called twice in a row. A failed ASSERT leaves the body at once, and then the
        // framework's TearDown is the one that cleans up.
        this->SetUp();
        this->open(on("go", {running<Table>(c.participant, {5, 6, -1, 9}, c.seats)}));
        auto* scene = this->scene;
        this->server("go", [&] { return scene->isPlaying(); });
        EXPECT_EQ(scene->isPlayer(), c.participant);
        // The -1 in the snapshot's board list separates two sets, 5 and 6 from 9, and must not
        // turn into a card.
        EXPECT_EQ(boardIds(scene), (std::vector<int>{5, 6, 9}));
        EXPECT_EQ(scene->getActionStatus(), c.status);
        EXPECT_EQ(scene->getStatusLabel()->getString(), c.label);
        auto* turn = scene->getUiPlayerBySFSId(c.inTurn);
        ASSERT_NE(turn, nullptr);
        EXPECT_TRUE(turn->getRing()->isVisible());
        // The tolerance of one percent leaves 0.15 of the 15 seconds for the frames run since the
        // snapshot arrived.
        EXPECT_NEAR(turn->getRing()->getPercentage(), 60, 1) << "9 of 15 seconds left";
        EXPECT_FALSE(scene->getStartButton()->isVisible());
        for (auto* seat : scene->getSeats()->getPlayers()) {
            if (!seat->isVisible())
                continue;
            EXPECT_FALSE(seat->getKickButton()->isVisible());
            EXPECT_FALSE(seat->getDragArea()->isTouchEnabled());
        }
        // In the last case the own player has no seat at all, so the own hand is looked up for
        // participants alone.
        if (c.participant) {
            auto* own = scene->getUiPlayerBySFSId(kMe);
            ASSERT_NE(own, nullptr);
            ASSERT_EQ(own->getCards().size(), hand.size());
            EXPECT_EQ(own->getCards().front()->getId(), hand.front());
        }
        this->TearDown();
    }
}

// A watcher seated by a running snapshot plays the next hand: the deal that gives them cards
// gives them the buttons too.
TYPED_TEST(JoinTest, AWatcherDealtIntoTheNextHandGetsTheButtons)
{
    using Table = TypeParam;
    const int others = Table::Rules::kHandSize;
    this->open(join({
        on("go", {running<Table>(false, {}, {{entry("bob", kBob, 1002, 1, 0), 9, {}, others}, {entry("me", kMe, kOwnAccount, 1, 1), -1, {}, others}})}),
        on("end", {result<Table>({{"bob", 10}, {"me", -10}})}),
        on("deal", {deal<Table>(kMe, plainHand<Table>())}),
    }));
    auto* scene = this->scene;
    this->server("go", [&] { return scene->isPlaying(); });
    EXPECT_FALSE(scene->isPlayer());
    this->server("end", [&] { return scene->isShowingResult(); });
    // Lets the result run out first, so that the deal meets a table that has been reset.
    this->test.advance(4.1);
    // The result ended the hand, so this waits for the new deal and is not met by the old one.
    this->server("deal", [&] { return scene->isPlaying(); });
    // No new snapshot has come since the one that made the own player a watcher; the deal alone
    // changes this.
    EXPECT_TRUE(scene->isPlayer());
    EXPECT_EQ(scene->getActionStatus(), 3) << "the own first turn shows the play buttons";
    EXPECT_EQ(scene->getStatusLabel()->getString(), "");
}

// One owner, the player at seat index 0, whatever place the list gives them: the start button,
// the status text, the owner's mark, the kick buttons and the settings all follow it; the own
// seat never shows a kick.
TYPED_TEST(JoinTest, TheOwnerIsSeatIndexZeroForEveryControl)
{
    // The last argument of an entry is the seat index. "second and owner" and "first, not owner"
    // set it against the place in the list, so a rule that took the first entry for the owner
    // would fail there.
    const struct {
        const char* why;
        std::vector<std::string> entries;
        bool owner;
        const char* label;
    } cases[] = {
        {"alone", {entry("me", kMe, kOwnAccount, 1, 0)}, true, kOwnerText},
        {"first and owner", {entry("me", kMe, kOwnAccount, 1, 0), entry("bob", kBob, 1002, 1, 1)}, true, kOwnerText},
        {"second and owner", {entry("bob", kBob, 1002, 1, 1), entry("me", kMe, kOwnAccount, 1, 0)}, true, kOwnerText},
        {"first, not owner", {entry("me", kMe, kOwnAccount, 1, 1), entry("bob", kBob, 1002, 1, 0)}, false, kGuestText},
        {"second, not owner", {entry("bob", kBob, 1002, 1, 0), entry("me", kMe, kOwnAccount, 1, 1)}, false, kGuestText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        this->SetUp();
        this->open(on("go", {waiting(c.entries)}));
        auto* scene = this->scene;
        this->server("go", [&] { return scene->getPlayerList().size() == c.entries.size(); });
        EXPECT_EQ(scene->getStartButton()->isVisible(), c.owner);
        EXPECT_EQ(scene->getStatusLabel()->getString(), c.label);
        auto* own = scene->getUiPlayerBySFSId(kMe);
        ASSERT_NE(own, nullptr);
        // Holds for the owner as well: kicking and dragging are for the seats of others.
        EXPECT_FALSE(own->getKickButton()->isVisible());
        EXPECT_FALSE(own->getDragArea()->isTouchEnabled());
        EXPECT_EQ(own->getOwnerMark()->isVisible(), c.owner);
        // Bob is missing from the "alone" case, so his controls are checked in the other four.
        if (auto* bob = scene->getUiPlayerBySFSId(kBob)) {
            EXPECT_EQ(bob->getKickButton()->isVisible(), c.owner);
            EXPECT_EQ(bob->getDragArea()->isTouchEnabled(), c.owner);
            EXPECT_EQ(bob->getOwnerMark()->isVisible(), !c.owner);
        }
        ASSERT_TRUE(this->test.tap(scene->getTopBar()->getSettingButton()));
        ASSERT_TRUE(this->test.tap(scene->getTopBar()->getMenuEntry(0)));
        // Checked as a pair: the owner gets the settings and no message box, a guest the box and
        // no settings.
        EXPECT_EQ(this->test.template findByType<SheddingSetting<typename TypeParam::Rules>>() != nullptr, c.owner);
        EXPECT_EQ(this->box() != nullptr, !c.owner);
        this->TearDown();
    }
}
