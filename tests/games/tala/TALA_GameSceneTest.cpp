/*
 * Drives the table scene with server messages and checks what it shows, keeps and sends back. The
 * first tests call static rules with plain values; the others feed messages in the order of play:
 * a waiting state, then a deal, then turns. Tapping a button sends a request, and the server's
 * answer has to be fed by the test. Motions run on the host's clock, which test.advance moves, so
 * some checks wait for a landing and others feed a message before it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "games/tala/TALA_Card.h"
#include "net/ErrorData.h"
#include "net/TourData.h"
#include "platform/host/Screen.h"
#include "games/tala/TALA_PlayerData.h"
#include "games/tala/TALA_UserLayout.h"
#include "platform/view/PushButton.h"
#include "platform/view/TextLabel.h"
#include "tests/games/tala/TalaMoves.h"
#include "ui/FinishPlayerData.h"
#include "ui/OVFinishPopup.h"
#include "tests/support/HostileClocks.h"

using namespace tala_test;

namespace {

class TableTest : public ::testing::Test, public TableFixture {
protected:
    // Player 7 is the own player and opens with the ten cards of kDealt. The 1.5 seconds let the
    // dealing finish, so later messages meet a settled hand.
    void dealtHand()
    {
        feed(twoPlayers());
        feed(deal(7, kDealt));
        test.advance(1.5);
    }
};

}  // namespace

TEST(TALA_GameSceneRules, SeatsRotateOntoViewsWithoutNegativesOrCollisions)
{
    // Views are counted from the own seat: (seat - mySeat + players) % players, so seat 0 of three
    // seen from seat 2 is view 1. With two players the other one goes to view 2, also when
    // fromSeat is set. Seat 4, a negative seat or an empty table gives -1, no view.
    const struct {
        int players, seat, mySeat;
        bool fromSeat;
        int view;
    } cases[] = {
        {2, 0, 1, false, 2}, {2, 1, 1, false, 0},                       // own seat 1: the other sits opposite
        {3, 2, 2, false, 0}, {3, 0, 2, false, 1}, {3, 1, 2, false, 2},  // own seat 2
        {2, 1, 0, true, 2}, {4, 3, 0, true, 3},                         // watcher or owner: the seat itself
        {2, 0, 3, false, 2}, {2, 3, 3, false, 0},                       // seats {0, 3}: no -1 view
        {4, 1, 3, false, 2}, {4, 0, 3, false, 1},
        {2, 4, 0, true, -1}, {2, -1, 0, true, -1}, {0, 0, 0, true, -1}, {2, 0, -1, false, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.players << " players, seat " << c.seat << ", own " << c.mySeat);
        EXPECT_EQ(TALA_GameScene::seatToView(c.players, c.seat, c.mySeat, c.fromSeat), c.view);
    }
}

TEST(TALA_GameSceneRules, MeldsSplitAtEverySeparator)
{
    // Each -1 closes a group, and the third closes the last one that can count. In the fourth row
    // the separators close an empty group, {1, 2, 3} and another empty one, so 4, 5, 6 come too
    // late and one meld is left.
    const struct {
        CardList cards;
        std::vector<CardList> melds;
    } cases[] = {
        {{11, 15, 19, -1, 24, 28, 32}, {{11, 15, 19}, {24, 28, 32}}},
        {{1, 2, 3, -1, 4, 5, 6, -1, 7, 8, 9}, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}},   // no -1 inside a meld
        {{1, 2, 3, -1, -1, 4, 5, 6}, {{1, 2, 3}, {4, 5, 6}}},                       // empty groups dropped
        {{-1, 1, 2, 3, -1, -1, 4, 5, 6}, {{1, 2, 3}}},                              // past the third -1: ignored
        {{1, 2, 3, -1, 4, 5, 6, -1, 7, 8, 9, -1, 10, 11, 12}, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}},  // a 4th ignored
        {{}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.cards));
        EXPECT_EQ(TALA_GameScene::splitMelds(c.cards), c.melds);
    }
}

TEST(TALA_GameSceneRules, TitleClockAndPictures)
{
    EXPECT_EQ(TALA_GameScene::roomLine(1, "abc12"), "ĐG - P.1 - Bàn 12");
    EXPECT_EQ(TALA_GameScene::roomLine(0, "ab"), "TS - P.1 - Bàn ");
    EXPECT_EQ(TALA_GameScene::roomLine(7, "tlb9"), " - P.1 - Bàn 9");
    // The first three bytes go, then what is left of a character cut there, as on the lobby's tile.
    EXPECT_EQ(TALA_GameScene::roomLine(3, "ĐĐĐ5"), "GĐ - P.1 - Bàn Đ5");
    // The literal is split because a hex escape takes in every hex digit after it, so the 9 would
    // join \xA1. The cut falls after 0xC3, and the stray 0xA1 is dropped as well.
    EXPECT_EQ(TALA_GameScene::roomLine(1, "ab\xC3\xA1" "9"), "ĐG - P.1 - Bàn 9");
    EXPECT_EQ(TALA_GameScene::betLine(1000, 10), "Cược:1.000 - Tg:10s");
    // The other picture comes in at three cards per player: 6 for two, 9 for three, 12 for four.
    for (auto [players, onTable, picture] : {std::tuple{2, 5, "an.png"}, {2, 6, "spr_an_chot.png"}, {3, 8, "an.png"},
                                             {3, 9, "spr_an_chot.png"}, {4, 11, "an.png"}, {4, 12, "spr_an_chot.png"}}) {
        SCOPED_TRACE(testing::Message() << players << " players, " << onTable << " on the table");
        EXPECT_STREQ(TALA_GameScene::eatPicture(players, onTable), picture);
    }
    EXPECT_EQ(TALA_GameScene::uPicture(99), nullptr);
    EXPECT_STREQ(TALA_GameScene::uPicture(22), "spr_u_khan.png");
}

TEST(TALA_GameSceneRules, PileRebalancingTable)
{
    // The target is the view just before the eater, the pile the eaten card came from; the sources
    // run from the eater round to the view before the target. With four players and eater 1, views
    // 1, 2 and 3 give to view 0. Two players use only views 0 and 2, so eater 1 gives target -1
    // and no sources.
    const struct {
        int players, eater, target;
        std::vector<int> sources;
    } cases[] = {
        {2, 0, 2, {0}}, {2, 2, 0, {2}}, {3, 0, 2, {0, 1}}, {3, 1, 0, {1, 2}}, {3, 2, 1, {2, 0}},
        {4, 0, 3, {0, 1, 2}}, {4, 1, 0, {1, 2, 3}}, {4, 2, 1, {2, 3, 0}}, {4, 3, 2, {3, 0, 1}},
        {2, 1, -1, {}}, {4, -1, -1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.players << " players, eater " << c.eater);
        const auto rb = TALA_GameScene::rebalanceFor(c.players, c.eater);
        EXPECT_EQ(rb.target, c.target);
        EXPECT_EQ(rb.sources, c.sources);
    }
}

TEST_F(TableTest, WaitingStateDrawsTitleSeatsJackpotAndOwnerControls)
{
    feed(twoPlayers());
    EXPECT_EQ(scene->getRoomLabel()->getString(), "TS - P.1 - Bàn 12");
    EXPECT_EQ(scene->getBetLabel()->getString(), "Cược:1.000 - Tg:10s");
    EXPECT_TRUE(scene->getJackpotLabel()->isVisible());
    EXPECT_EQ(scene->getJackpotLabel()->getString(), "20.000");
    EXPECT_TRUE(scene->getStartButton()->isVisible());
    EXPECT_TRUE(scene->isOwner());
    EXPECT_EQ(scene->getPosById(9), 2);
    EXPECT_TRUE(scene->getInviteButton(1)->isVisible());
    EXPECT_FALSE(scene->getInviteButton(2)->isVisible());
    EXPECT_TRUE(scene->getInviteButton(3)->isVisible());
    ASSERT_TRUE(test.tap(scene->getStartButton())) << test.dumpTree();
    EXPECT_EQ(sentOf("120").size(), 1u) << test.dumpTree();
}

TEST_F(TableTest, OneHandFromTheDealToTheSummary)
{
    dealtHand();
    EXPECT_EQ(scene->getHandIds(), kDealt) << "the deal replaces the hand";
    // 52 cards less ten for the first player and nine for the other.
    EXPECT_EQ(scene->getDeckCount(), 33);
    EXPECT_EQ(shownButtons(), (std::vector<std::string>{"Sắp xếp", "Đánh"})) << "first player: discard";
    EXPECT_FALSE(scene->getStartButton()->isVisible());

    // own discard
    EXPECT_TRUE(scene->selectCard(50));
    EXPECT_TRUE(scene->button("Đánh")->isEnabled());
    test.tap(scene->button("Đánh"));
    ASSERT_EQ(sentOf("126").size(), 1u);
    EXPECT_EQ(sentOf("126")[0].data, shorts({50, 0}));
    // Card 50 is looked for on our pile only after the server's notice. Its last two values name
    // the next player and say whether that player may eat the card.
    feed(hit(7, 50, 9, false));
    EXPECT_EQ(scene->getButtonState(), 1);
    EXPECT_EQ(scene->pileIds(0), CardList{50});
    EXPECT_FALSE(scene->canSelect());

    // the other draws and discards a card we may eat
    feed(draw(9));
    EXPECT_EQ(scene->getDeckCount(), 32);
    feed(hit(9, 23, 7, true));
    EXPECT_EQ(shownButtons(), (std::vector<std::string>{"Sắp xếp", "Bốc", "Ăn"}));
    test.tap(scene->button("Ăn"));
    EXPECT_EQ(sentOf("127").size(), 1u);
    // Eating takes 23 off view 2's pile and into our hand, and our own 50 moves across, as the two
    // player rule for eater 0 says: target 2, source 0.
    feed(eat(7, 23));
    EXPECT_EQ(scene->getMyEatenIds(), CardList{23});
    EXPECT_EQ(scene->getButtonState(), 4);
    EXPECT_EQ(scene->pileIds(2), CardList{50}) << "our pile gives its card to the pile we ate from";
    EXPECT_TRUE(scene->pileIds(0).empty());
    EXPECT_NE(std::find(scene->getHandIds().begin(), scene->getHandIds().end(), 23), scene->getHandIds().end());

    // lay down what the server proposes
    feed(layDown("137", 7, {11, 15, 19, 23, -1, 24, 28, 32}));
    EXPECT_EQ(scene->getButtonState(), 5);
    EXPECT_TRUE(scene->isLayDownMode());
    EXPECT_EQ(scene->previewGroups()[0], (CardList{11, 15, 19, 23}));
    EXPECT_EQ(scene->previewGroups()[1], (CardList{24, 28, 32}));
    test.tap(scene->button("Hạ bài"));
    ASSERT_EQ(sentOf("130").size(), 1u);
    EXPECT_EQ(sentOf("130")[0].data, shorts({11, 15, 19, 23, -1, 24, 28, 32}));
    feed(layDown("130", 7, {11, 15, 19, 23, -1, 24, 28, 32}));
    EXPECT_EQ(scene->getButtonState(), 6);
    EXPECT_FALSE(scene->isLayDownMode());
    EXPECT_EQ(scene->laidMelds(0).size(), 2u);
    // Of the ten cards dealt, 50 was thrown and 23 came in by eating; the seven laid cards leave
    // 7, 25 and 45.
    CardList rest = scene->getHandIds();
    std::sort(rest.begin(), rest.end());
    EXPECT_EQ(rest, (CardList{7, 25, 45})) << "the laid cards leave the hand";

    // send 2C onto our own run
    EXPECT_TRUE(scene->selectCard(7));
    test.tap(scene->button("Gửi"));
    ASSERT_EQ(sentOf("129").size(), 1u);
    // The request holds the player in four bytes, then the card and the meld number in two each.
    // Melds count from 1 here, so number 1 is laidMelds(0)[0]; card 7 is four below 11 and joins
    // that run at its front.
    Msg guiBai("");
    guiBai.i(7).s(7).s(1);
    EXPECT_EQ(sentOf("129")[0].data, guiBai.bytes());
    feed(send(7, 7, 7, 1));
    EXPECT_EQ(scene->laidMelds(0)[0], (CardList{7, 11, 15, 19, 23}));
    EXPECT_EQ(scene->getHandIds().size(), 2u);

    // the result
    Msg end("133");
    end.i(7).t("me").s(0).d(2000).t("Nhất").s(0).countedInts({});
    end.i(9).t("bob").s(0).d(-2000).t("Móm").s(35).countedInts({1, 2, 3});
    feed(end);
    EXPECT_TRUE(shownButtons().empty());
    ASSERT_EQ(scene->finishData().size(), 2u);
    EXPECT_EQ(scene->finishData()[1]->detail, "35 điểm - Móm");
    EXPECT_EQ(scene->finishData()[0]->detail, "Nhất");
    test.advance(5.3);
    EXPECT_EQ(test.findAllOfType<OVFinishPopup>().size(), 1u) << "one summary for the hand, not one per row";
    EXPECT_NE(test.findByText("+2.000"), nullptr);
    ASSERT_NE(test.findByText("-2.000"), nullptr);
    // Risen to its end, the top seat's change stays below that seat: its name, balance and buttons show.
    const platform::Rect2 change = test.findByText("-2.000")->getWorldBoundingBox();
    const TALA_UserLayout* bob = scene->seatOf(9);
    ASSERT_NE(bob, nullptr);
    for (const platform::ViewElement* e : {static_cast<const platform::ViewElement*>(bob->getNameLabel()),
                                           static_cast<const platform::ViewElement*>(bob->getMoneyLabel()),
                                           static_cast<const platform::ViewElement*>(bob->getInfoButton())})
        EXPECT_FALSE(e->getWorldBoundingBox().intersects(change)) << e->getName();
    test.advance(5.1);
    EXPECT_TRUE(test.findAllOfType<OVFinishPopup>().empty());
}

TEST_F(TableTest, ATurnBeforeTheDealFinishesKeepsItsButtons)
{
    feed(twoPlayers());
    feed(deal(9, kDealt));
    // No time passes between the deal and this notice, so the dealing is still running when our
    // turn comes up. State 3 must outlive its end.
    feed(hit(9, 23, 7, true));   // a fast first player
    test.advance(1.5);
    EXPECT_EQ(scene->getButtonState(), 3) << "the deal's finish must not overwrite a later turn";
}

TEST_F(TableTest, EatThenLayDownPromptAtOnceKeepsTheEatenCardInThePreviewOnly)
{
    dealtHand();
    feed(hit(7, 50, 9, false));
    feed(hit(9, 23, 7, true));
    feed(eat(7, 23));
    // The prompt arrives while 23 is still moving. When the motion ends it must not put the card
    // back into the hand, because the preview already holds it and it would then exist twice.
    feed(layDown("137", 7, {11, 15, 19, 23, -1, 24, 28, 32}));   // before the eat motion lands
    test.advance(0.5);
    EXPECT_EQ(scene->getButtonState(), 5);
    const CardList& hand = scene->getHandIds();
    EXPECT_EQ(std::count(hand.begin(), hand.end(), 23), 0);
    EXPECT_EQ(scene->previewGroups()[0], (CardList{11, 15, 19, 23}));
}

TEST_F(TableTest, ThreeMeldPromptKeepsTheThirdApartAndSendsEveryGroup)
{
    dealtHand();
    // The first two melds fill the preview groups; the third is held in previewFixed, in the
    // server's order and not sorted.
    feed(layDown("137", 7, {11, 15, 19, -1, 24, 28, 32, -1, 45, 49, 41}));
    EXPECT_EQ(scene->previewGroups()[1], (CardList{24, 28, 32})) << "no -1 inside a group";
    EXPECT_EQ(scene->previewFixed(), (CardList{45, 49, 41}));
    // group 0 dragged empty: no empty meld goes out
    for (int16_t id : {11, 15, 19}) EXPECT_TRUE(scene->moveInPreview(id, 3));
    EXPECT_TRUE(scene->previewGroups()[0].empty());
    scene->btnHaBaiClick();
    ASSERT_EQ(sentOf("130").size(), 1u);
    EXPECT_EQ(sentOf("130")[0].data, shorts({24, 28, 32, -1, 45, 49, 41}));
}

TEST_F(TableTest, LaidMeldsWithoutAPromptComeOffTheCurrentHand)
{
    dealtHand();
    feed(layDown("130", 7, {11, 15, 19}));   // the server laid them itself
    CardList hand = scene->getHandIds();
    std::sort(hand.begin(), hand.end());
    EXPECT_EQ(hand, (CardList{7, 24, 25, 28, 32, 45, 50}));
}

TEST_F(TableTest, SendNoticesWithABadMeldNumberChangeNoMeld)
{
    dealtHand();
    feed(layDown("130", 9, {0, 4, 8}));
    // Melds are numbered from 1 and player 9 has only one, so each of these numbers misses: 0 and
    // -1 lie below it, and 2 is the first past the end.
    for (int16_t meld : {0, -1, 2, 4, 300}) {
        SCOPED_TRACE(meld);
        feed(send(9, 9, 12, meld));
        EXPECT_EQ(scene->laidMelds(2)[0], (CardList{0, 4, 8}));
    }
    feed(send(7, 9, 7, 5));   // our card still leaves the hand
    EXPECT_EQ(std::count(scene->getHandIds().begin(), scene->getHandIds().end(), 7), 0);
}

TEST_F(TableTest, UnseatedIdsAndStrayIndicesDrawNothingAndDoNotCrash)
{
    dealtHand();
    feed(eat(9, 40));                     // no pile holds it
    EXPECT_EQ(scene->eatenIds(2), CardList{40});
    feed(hit(55, 3, 77, true));           // nobody at the table
    feed(draw(55));
    feed(layDown("130", 55, {0, 4, 8}));
    Msg u("140");
    u.i(55).i(66).s(99).shorts({1, 5, 9});
    feed(u);
    Msg jackpot("124");
    jackpot.i(3).i(0).i(66).i(500);
    feed(jackpot);
    for (int k = 0; k < 6; ++k) feed(hit(9, static_cast<int16_t>(k), 7, false));   // past the four slots
    EXPECT_EQ(scene->pileIds(2).size(), 6u);
    Msg end("133");
    end.i(66).t("gone").s(0).d(-1).t("Bét").s(0).countedInts({5});
    feed(end);
    ASSERT_EQ(scene->finishData().size(), 1u) << "a player who left still has a row";
    test.advance(0.3);
    EXPECT_NE(test.findByText("-1"), nullptr) << "a change of -1 is a real change";
}

TEST_F(TableTest, TaiDrawAllowsSendingAndDiscarding)
{
    dealtHand();
    feed(hit(7, 50, 9, false));
    // After this notice our next draw leads to state 6, where an ordinary draw leads to 4. The
    // other player's discard comes in between, so the notice has to be remembered across that
    // turn.
    Msg tai("138");
    tai.i(7);
    feed(tai);
    feed(hit(9, 23, 7, false));
    feed(draw(7, 47));
    EXPECT_EQ(scene->getButtonState(), 6);
    EXPECT_TRUE(scene->selectCard(47)) << "state 6 after a tái draw must allow picking";
}

TEST_F(TableTest, NewOwnIdIsTakenAtOnce)
{
    dealtHand();
    feed(hit(7, 50, 9, false));
    // The old id comes first, then the new one. Later notices name us as 17; with 7 still in use,
    // our own draw would be taken for another player's and its card would miss the hand.
    Msg id("101");
    id.i(7).i(17);
    feed(id);
    EXPECT_EQ(GVariables::m_iSfsId, 17);
    feed(hit(9, 23, 17, false));
    feed(draw(17, 47));
    EXPECT_EQ(scene->getButtonState(), 4) << "our draw under the new id";
    EXPECT_NE(std::find(scene->getHandIds().begin(), scene->getHandIds().end(), 47), scene->getHandIds().end());
}

TEST_F(TableTest, ReconnectionRebuildsHandPilesAndButtons)
{
    // A reconnection sends the whole table in one record. After each player come the discards and
    // then the eaten cards; the tail holds the last discard 42, our button state 3 and four hand
    // cards. Our hand counts five because the eaten 41 is added to them.
    Msg m("103");
    m.i(17).i(1000).i(10).b(false).b(false).b(false).i(9).i(17).s(20);
    m.i(1009).i(9).t("bob").d(5e5).s(0).i(0).b(false).s(1).s(0).t("").t("");
    m.countedInts({40, 41}).countedInts({});
    m.i(1007).i(17).t("me").d(5e5).s(1).i(0).b(false).s(1).s(0).t("").t("");
    m.countedInts({42}).countedInts({41});
    m.s(42).s(3).countedInts({0, 4, 8, 12});
    feed(m);
    EXPECT_EQ(GVariables::m_iSfsId, 17) << "the record names our new id";
    EXPECT_EQ(scene->getPosById(17), 0);
    EXPECT_EQ(scene->getPosById(9), 2);
    EXPECT_EQ(scene->getButtonState(), 3);
    EXPECT_EQ(scene->getLastHitterId(), 17);
    EXPECT_EQ(scene->getMyEatenIds(), CardList{41});
    EXPECT_EQ(scene->getHandIds().size(), 5u) << "the four sent and the eaten card";
    EXPECT_EQ(scene->getDeckCount(), 20);
    // Which pile ends up with which card is left open, so both are joined and sorted. 40, 41 and
    // 42 were thrown and 41 was eaten, so 40 and 42 remain.
    CardList piles = scene->pileIds(2);
    CardList mine = scene->pileIds(0);
    piles.insert(piles.end(), mine.begin(), mine.end());
    std::sort(piles.begin(), piles.end());
    EXPECT_EQ(piles, (CardList{40, 42})) << "the eaten card leaves the piles, the last discard stays";
}

TEST_F(TableTest, SwappingTheOwnSeatKeepsUsAtTheBottom)
{
    feed(waitingState(7, 1000, 10, 0, {{1007, 7, "me", 0}, {1009, 9, "bob", 1}, {1011, 11, "cu", 2}}));
    Msg swap("104");
    swap.i(7).i(11);
    feed(swap);
    // We move from seat 0 to seat 2 and view 0 follows us. Player 9 at seat 1 is then at (1 - 2 +
    // 3) % 3 = 2, and player 11, now at seat 0, is at view 1.
    EXPECT_EQ(scene->getMySeat(), 2);
    EXPECT_EQ(scene->getPosById(7), 0);
    EXPECT_EQ(scene->getPosById(9), 2);
    EXPECT_EQ(scene->getPosById(11), 1);
    EXPECT_FALSE(scene->isOwner());
}

TEST_F(TableTest, ADropOnSeatsSendsOneSwapForTheNearestOther)
{
    feed(waitingState(7, 1000, 10, 0, {{1007, 7, "me", 0}, {1009, 9, "bob", 1}, {1011, 11, "cu", 2}}));
    TALA_UserLayout* bob = scene->seatOf(9);
    ASSERT_NE(bob, nullptr);
    scene->onStartDragPlayer(9);
    scene->onEndDragPlayer(bob->getDragButton()->getWorldCenter());   // right on itself
    EXPECT_TRUE(sentOf("104").empty());
    // The drop on itself leaves player 9 as the dragged one, so a second drop needs no new start.
    // The dragged id goes first in the request, the one it was dropped on second.
    scene->onEndDragPlayer(scene->seatOf(11)->getDragButton()->getWorldCenter());
    ASSERT_EQ(sentOf("104").size(), 1u);
    Msg ids("");
    ids.i(9).i(11);
    EXPECT_EQ(sentOf("104")[0].data, ids.bytes());
}

TEST_F(TableTest, JackpotAmountsDoNotOverflow)
{
    // The jackpot is a count times the stake: 1000 x 10,000,000 is 10,000,000,000, beyond the
    // 2,147,483,647 of a 32-bit int, so the product has to be made in a wider type.
    feed(waitingState(7, 10000000, 10, 1000, {{1007, 7, "me", 0}, {1009, 9, "bob", 1}}));
    EXPECT_EQ(scene->getJackpotLabel()->getString(), "10.000.000.000");
    Msg pay("124");
    pay.i(30000).i(0).i(9).i(500);
    feed(pay);
    test.advance(1);
    EXPECT_EQ(scene->getJackpotLabel()->getString(), "300.000.000.000");
    Msg won("125");
    won.i(30000).i(7);
    feed(won);
    EXPECT_EQ(scene->getJackpotLabel()->getString(), "0");
}

TEST(TALA_GameSceneClock, CountsDownAndEndsEvenFromAFraction)
{
    for (double start : {3725.0, 2.5, 1.0}) {
        SCOPED_TRACE(start);
        // Each start gets its own scene and clock. 3725 seconds are 01:02:05, and one tick makes
        // 01:02:04. In steps of a second, 2.5 runs through 1.5, 0.5 and -0.5 without meeting zero,
        // so an end found only by equality would be missed.
        TableFixture t(7, 3);
        Msg tour("timetour_rs");
        tour.i(1).d(start);
        t.feed(tour);
        t.test.advance(1.01);
        if (start == 3725.0) {
            EXPECT_EQ(t.scene->getClockLabel()->getString(), "01:02:04");
            continue;
        }
        t.test.advance(3);
        EXPECT_EQ(GVariables::tourStatus, -1);
        EXPECT_NE(t.test.findByText("Giải đấu đã kết thúc!"), nullptr) << "no hand runs";
    }

    // A time no clock can show stops the running clock and shows none; the tournament goes on.
    for (const HostileClock& c : hostileClocks()) {
        SCOPED_TRACE(c.why);
        TableFixture t(7, 3);
        Msg counting("timetour_rs"), refused("timetour_rs");
        counting.i(1).d(3725);
        refused.i(1).d(c.seconds);
        t.feed(counting);
        t.test.advance(1.01);
        ASSERT_EQ(t.scene->getClockLabel()->getString(), "01:02:04");
        t.feed(refused);
        t.test.advance(2.02);
        // 2777:46:38 is 9,999,998 seconds, so a time that can be shown goes on counting, while a
        // refused one leaves the label empty instead of letting the earlier clock run on.
        EXPECT_EQ(t.scene->getClockLabel()->getString(), c.counts ? "2777:46:38" : "") << "nothing counts";
        EXPECT_EQ(GVariables::tourStatus, 1);
        EXPECT_EQ(t.test.findByText("Giải đấu đã kết thúc!"), nullptr) << "the tournament has not ended";
    }
}

TEST_F(TableTest, LeaveAfterTheHandIsRefusedOutsideAHandAndLeavesAtTheNextState)
{
    feed(twoPlayers());
    scene->onXinThoiPress(true);
    feed(twoPlayers());
    EXPECT_EQ(Singleton<SceneManager>::getInstance()->m_iCurrentScene, 11) << "refused while no hand runs";

    int lobbies = 0;
    // Scene 6 is replaced by an empty screen that counts its calls, so the lobby itself need not
    // be built. The lambda holds a reference to the local lobbies, which is why the override is
    // cleared before the test returns.
    SceneManager::overrideFactory(6, [&] {
        ++lobbies;
        return platform::Screen::create();
    });
    feed(deal(7, kDealt));
    scene->onXinThoiPress(true);
    feed(twoPlayers());
    EXPECT_EQ(lobbies, 1);
    EXPECT_TRUE(GVariables::m_bBackRoom);
    SceneManager::overrideFactory(6, nullptr);
}

TEST_F(TableTest, KickAndFailedJoinGoToTheLobbyBeforeTheNotice)
{
    for (const char* command : {"106", "client_joinroom"}) {
        SCOPED_TRACE(command);
        Singleton<SceneManager>::getInstance()->m_iCurrentScene = 11;
        std::vector<std::string> order;
        SceneManager::overrideFactory(6, [&] {
            order.push_back("lobby");
            return platform::Screen::create();
        });
        std::string message;
        // The lobby must exist before EVENT_KICK is posted, or a lobby watching for it would miss
        // the message. The callback writes to locals of this pass, so the observer is taken off
        // before they go out of scope.
        platform::NoticeBoard::instance().addObserver(this, "EVENT_KICK", [&](platform::CountedObject* o) {
            order.push_back("kick");
            message = dynamic_cast<ErrorData*>(o)->message;
        });
        scene = TALA_GameScene::create();
        test.runScreen(scene);
        Msg error("error_rs");
        error.b(false).t(command).t("Bạn bị mời ra");
        feed(error);
        EXPECT_EQ(order, (std::vector<std::string>{"lobby", "kick"}));
        EXPECT_EQ(message, "Bạn bị mời ra");
        platform::NoticeBoard::instance().removeAllObservers(this);
        SceneManager::overrideFactory(6, nullptr);
    }
}
