/*
 * Plays one player's thirteen-card hand against a scripted server: touches and menu clicks go in
 * on one side, server messages on the other, and the tests compare the slot order, the look of the
 * table and the messages sent back. A slot index runs from 0 to 12, with the front row in 0-2, the
 * middle in 3-7 and the back in 8-12. Most tests start from seatAndDeal, while those about timing
 * or broken deals deliver "100" and then "122" themselves. Time is virtual, so motions and delays
 * pass only through test.advance, and a check on positions has to come after enough of it. Where a
 * test loops over cases on one fixture, each case deals or seats anew, and those that count
 * messages clear the sent list first.
 */
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "platform/view/FramePanel.h"
#include "platform/view/Picture.h"
#include "tests/games/binh/BinhTable.h"

using namespace binh_test;

namespace {

// Every card sits in a slot of its own, at the slot's home and turn once motions end.
void expectRestingHand(const BINH_GameScene& scene)
{
    // The hand comes in slot order, so the index k below is both the place in the vector and the
    // slot. Call this only after the motions have ended, since it compares where the cards are
    // drawn and not just where they are headed.
    const std::vector<BINH_Card*> hand = scene.ownHand();
    ASSERT_EQ(hand.size(), 13u);
    // Thirteen entries alone would still pass if one card stood in two slots and another in none;
    // the set of pointers rules that out.
    std::set<BINH_Card*> distinct(hand.begin(), hand.end());
    EXPECT_EQ(distinct.size(), 13u);
    for (int k = 0; k < 13; ++k) {
        SCOPED_TRACE(k);
        const platform::Point2 home = scene.dealPositions(0)[k];
        // The home is where the slot says the card belongs and must match exactly; the drawn
        // position below is the end of a motion and gets a small tolerance.
        EXPECT_FLOAT_EQ(hand[k]->home.x, home.x);
        EXPECT_FLOAT_EQ(hand[k]->home.y, home.y);
        EXPECT_NEAR(hand[k]->getPosition().x, home.x, 0.01);
        EXPECT_NEAR(hand[k]->getPosition().y, home.y, 0.01);
        EXPECT_FLOAT_EQ(hand[k]->rotation, BINH_GameScene::slotRotation(k));
        EXPECT_NEAR(hand[k]->getRotation(), hand[k]->rotation, 0.01);
        // Neighbouring cards are stacked by slot, so a swap has to exchange the drawing order as
        // well as the places.
        EXPECT_EQ(hand[k]->getZOrder(), k);
    }
}

// Builds an expected order. The ids are taken by value, so the caller's dealt order stays usable
// for the next case.
std::vector<int> swapped(std::vector<int> ids, int a, int b)
{
    std::swap(ids[a], ids[b]);
    return ids;
}

}  // namespace

TEST_F(BinhTableTest, TouchSequencesMoveCardsBetweenSlots)
{
    const std::vector<int> dealt = ints(plainHand());
    // Each row is one gesture on a fresh deal, with the order it must leave behind and the slot
    // still raised, if one is.
    const struct {
        const char* why;
        std::function<void(BinhTableTest&)> touches;
        std::vector<int> order;
        int selected;  // slot of the card left selected, -1 none
    } cases[] = {
        {"tap, then tap another: a swap", [](BinhTableTest& t) { t.test.tapAt(t.at(0)); t.test.tapAt(t.at(10)); },
         swapped(dealt, 0, 10), -1},
        {"tap raises, the same tap lowers", [](BinhTableTest& t) { t.test.tapAt(t.at(4)); t.test.tapAt(t.at(4)); }, dealt,
         -1},
        {"one tap leaves the card raised", [](BinhTableTest& t) { t.test.tapAt(t.at(4)); }, dealt, 4},
        {"a drag of a point is a tap",
         [](BinhTableTest& t) {
             const platform::Point2 p = t.at(2);
             t.test.press(p);
             // A move of 1.5 points stays a tap: the card in slot 2 ends up selected and the order
             // is unchanged.
             t.test.move({p.x + 1.5f, p.y});
             t.test.release({p.x + 1.5f, p.y});
         },
         dealt, 2},
        {"a drag onto a card swaps", [](BinhTableTest& t) { t.test.drag(t.at(1), t.at(7)); }, swapped(dealt, 1, 7), -1},
        {"a drag onto nothing goes back", [](BinhTableTest& t) { t.test.drag(t.at(1), {480, 600}); }, dealt, -1},
        {"a cancelled drag swaps nothing",
         [](BinhTableTest& t) {
             // The same path as the swapping drag from slot 1 to slot 7, but ended by a cancel, so
             // the card must go home and leave slot 7 alone.
             t.test.press(t.at(1));
             t.test.move(t.at(7));
             t.test.cancel(t.at(7));
         },
         dealt, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Dealing again drops the order and the selection left by the case before.
        seatAndDeal();
        c.touches(*this);
        test.advance(0.3);
        EXPECT_EQ(handIds(), c.order);
        if (c.selected < 0) {
            EXPECT_EQ(scene()->selectedCard(), nullptr);
            expectRestingHand(*scene());
        } else {
            ASSERT_EQ(scene()->selectedCard(), slot(c.selected));
            // A selected card is drawn 10 points above its home, while the home itself stays that
            // of the slot. That is why this branch does not ask for a resting hand.
            EXPECT_FLOAT_EQ(slot(c.selected)->getPosition().y, slot(c.selected)->home.y + 10);
        }
    }
}

TEST_F(BinhTableTest, SwapsRowSwapsAndSortsKeepEveryCardInItsSlot)
{
    seatAndDeal();
    // A fixed seed gives the same sixty steps on each run, so a failure can be repeated.
    std::mt19937 random(18);
    for (int step = 0; step < 60; ++step) {
        switch (random() % 3) {
        case 0: {
            const int a = static_cast<int>(random() % 13), b = static_cast<int>(random() % 13);
            test.tapAt(at(a));
            test.tapAt(at(b));  // the same card twice only lowers it
            break;
        }
        case 1: scene()->mnuDoiChiClick(); break;
        default: scene()->mnuSapXepClick(); break;
        }
        // Longer than the half second for which a row swap is ignored after a sort, so a swap
        // drawn right after a sort still takes effect.
        test.advance(0.6);
    }
    // The final order depends on the random steps, so both sides are sorted and compared as a set
    // of ids: none lost, none doubled.
    std::vector<int> ids = handIds();
    std::sort(ids.begin(), ids.end());
    std::vector<int> dealt = ints(plainHand());
    std::sort(dealt.begin(), dealt.end());
    EXPECT_EQ(ids, dealt);
    expectRestingHand(*scene());
    EXPECT_EQ(scene()->cardIds(), handIds()) << "the ids sent are the slot order shown";
}

TEST_F(BinhTableTest, RowSwapAndSortCycle)
{
    seatAndDeal();
    const std::vector<int> dealt = handIds();
    scene()->mnuDoiChiClick();
    std::vector<int> rows = dealt;
    // The middle and back rows change places card by card, slot 3 with 8 up to slot 7 with 12. The
    // front row has three cards and stays put.
    std::swap_ranges(rows.begin() + 3, rows.begin() + 8, rows.begin() + 8);
    EXPECT_EQ(handIds(), rows);
    // Clicked with no time in between: the slot order changes at the click, and the motion only
    // catches up with it.
    scene()->mnuDoiChiClick();
    EXPECT_EQ(handIds(), dealt) << "twice is no change";
    test.advance(0.2);
    expectRestingHand(*scene());

    // The first sort after a deal gives mode 3, and further clicks go round through 1 and 2 back
    // to 3.
    const int modes[] = {3, 1, 2, 3};
    for (int mode : modes) {
        SCOPED_TRACE(mode);
        scene()->mnuSapXepClick();
        EXPECT_EQ(scene()->sortMode(), mode);
        // Mode 1 is plain ascending id, so its order can be worked out here; the other modes are
        // checked by their number alone.
        if (mode == 1) {
            std::vector<int> up = dealt;
            std::sort(up.begin(), up.end());
            EXPECT_EQ(handIds(), up);
        }
        const std::vector<int> sorted = handIds();
        // 0.4 s after the sort is inside the half-second wait, so the click below must change
        // nothing. The 0.2 s after it bring the total to 0.6 s and end the wait before the next
        // round.
        test.advance(0.4);
        scene()->mnuDoiChiClick();
        EXPECT_EQ(handIds(), sorted) << "\"Đổi chi\" waits half a second after a sort";
        test.advance(0.2);
    }
    scene()->mnuDoiChiClick();
    EXPECT_NE(handIds(), dealt);
}

TEST_F(BinhTableTest, RowLabelsFollowTheRows)
{
    // An id is rank times four plus suit, with rank 0 for the 2s. Ids 13, 17, 21, 25 and 29 give
    // ranks 3 to 7, all with remainder 1, hence the straight flush; 32, 37, 41, 44 and 49 give
    // ranks 8 to 12 with mixed remainders, hence a plain straight.
    seatAndDeal({0, 1, 2, 13, 17, 21, 25, 29, 32, 37, 41, 44, 49});  // three 2s, a straight flush, a straight
    const struct {
        const char* name;
        const char* picture;
        float scale;
    } rows[] = {{"bfTypeHand1", "bao_xam.png", 1}, {"bfTypeHand2", "bao_thung.png", 0.85f}, {"bfTypeHand3", "bao_sanh.png", 1}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        auto* label = dynamic_cast<platform::Picture*>(scene()->cardLayer()->getChildByName(r.name));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getImageName(), r.picture);
        EXPECT_FLOAT_EQ(label->getScale(), r.scale);
    }
}

TEST_F(BinhTableTest, ZoneZeroClaimsThreeStraightsBeforeThreeFlushes)
{
    const struct {
        const char* why;
        int zone;
        std::vector<int32_t> hand;
        int code;  // 0: no claim
    } cases[] = {
        {"three straights", 0, threeStraights(), 31},
        {"straights and flushes at once", 0, straightFlushes(), 31},
        {"outside zone 0", 1, threeStraights(), 0},
        {"a plain hand", 0, plainHand(), 0},
        {"unknown cards", 0, {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The zone has to be set before the deal, because the claim goes out as part of it,
        // without any button.
        GVariables::m_iCurrentZone = c.zone;
        // Claims from the case before would otherwise be counted in this one.
        sent.clear();
        seatAndDeal(c.hand);
        const auto claims = sentAs("126");
        if (c.code == 0) {
            EXPECT_TRUE(claims.empty());
            continue;
        }
        ASSERT_EQ(claims.size(), 1u) << "sent at once, before any button";
        platform::PayloadBuffer b(claims[0].data);
        // The message opens with the claim's code as a short, and the card ids follow from byte 2
        // in slot order.
        EXPECT_EQ(b.readShort(), c.code);
        EXPECT_EQ(claims[0].ids(2), ints(c.hand));
        // Swapping slots 0 and 1 keeps the same three cards in the front row, so the hand still
        // qualifies and a second claim joins the first.
        test.tapAt(at(0));
        test.tapAt(at(1));  // the front row still runs
        EXPECT_EQ(sentAs("126").size(), 2u) << "claimed again after every change that qualifies";
    }
}

TEST_F(BinhTableTest, DoneLocksTheHandUntilTheAnswerAndRedoOpensIt)
{
    seatAndDeal();
    const std::vector<int> dealt = handIds();
    ASSERT_TRUE(press("done"));
    ASSERT_EQ(sentAs("128").size(), 1u);
    // The leading byte tells the two uses of "128" apart, 1 for done and 0 for taking it back; the
    // ids start right after it.
    EXPECT_EQ(sentAs("128")[0].data[0], 1) << "done";
    EXPECT_EQ(sentAs("128")[0].ids(1), dealt);
    EXPECT_FALSE(scene()->canArrange());
    EXPECT_FALSE(shows("swap"));
    // Before the answer nothing moves.
    test.tapAt(at(0));
    test.tapAt(at(5));
    scene()->mnuDoiChiClick();
    scene()->mnuSapXepClick();
    EXPECT_EQ(handIds(), dealt);

    // The server's answer brings "redo" up, takes the first row's label away and puts the mark in
    // its place; until then the hand is merely locked.
    deliver("128", xepXong128(kOwn, true, true));
    EXPECT_TRUE(shows("redo"));
    EXPECT_FALSE(shows("done"));
    EXPECT_EQ(scene()->cardLayer()->getChildByName("bfTypeHand1"), nullptr);
    EXPECT_NE(scene()->cardLayer()->getChildByName("sprBinhLung"), nullptr);
    test.advance(0.3);
    EXPECT_FLOAT_EQ(scene()->seats()[0]->statePanel->getScale(), 1.5f);

    ASSERT_TRUE(press("redo"));
    ASSERT_EQ(sentAs("128").size(), 2u);
    EXPECT_EQ(sentAs("128")[1].data[0], 0) << "taken back";
    deliver("128", xepXong128(kOwn, false));
    EXPECT_EQ(scene()->cardLayer()->getChildByName("sprBinhLung"), nullptr);
    EXPECT_TRUE(shows("done"));
    EXPECT_FALSE(shows("redo"));
    test.advance(0.3);
    test.tapAt(at(0));
    test.tapAt(at(5));
    EXPECT_EQ(handIds(), swapped(dealt, 0, 5));

    // Another player's answer only changes that seat.
    deliver("128", xepXong128(kLan, true));
    // Lan sits in seat 1, so the mark belongs on that panel, and the own hand is not touched by
    // it.
    EXPECT_NE(scene()->seats()[1]->statePanel->getChildByName("sortDone"), nullptr);
    EXPECT_TRUE(scene()->seats()[1]->statePanel->getChildByName("sortDone")->isVisible());
}

TEST_F(BinhTableTest, RefusedDoneGivesTheHandBack)
{
    seatAndDeal();
    ASSERT_TRUE(press("done"));
    // The refusal carries the number of the refused request, "128", before its text. The hand has
    // to open again on it, or the player would be left locked with no answer to come.
    Wire error;
    error.flag(true).text("128").text("chưa đến lượt");
    deliver("error_rs", error);
    EXPECT_TRUE(scene()->canArrange());
    EXPECT_TRUE(shows("done"));
}

TEST_F(BinhTableTest, AcceptedDeclarationIsFinal)
{
    GVariables::m_iCurrentZone = 2;
    seatAndDeal();
    const std::vector<int> dealt = handIds();
    EXPECT_TRUE(shows("declare"));
    // The same declaration code under another player's id, to show that the receiver looks at
    // whose it is.
    deliver("131", mauBinh131(kLan, 33));
    EXPECT_FALSE(scene()->isDeclared()) << "another player's declaration changes nothing here";

    deliver("131", mauBinh131(kOwn, 33));
    EXPECT_TRUE(scene()->isDeclared());
    for (const char* name : {"done", "sort", "swap", "redo", "declare"})
        EXPECT_FALSE(shows(name)) << name;
    auto* special = dynamic_cast<platform::Picture*>(scene()->cardLayer()->getChildByName("sprSpecial"));
    ASSERT_NE(special, nullptr);
    EXPECT_EQ(special->getImageName(), "6doi.png");
    test.tapAt(at(0));
    test.tapAt(at(5));
    test.drag(at(1), at(9));
    EXPECT_EQ(handIds(), dealt);

    // The declaration closes the hand to touches and hides the buttons, yet the time-out still
    // sends it, in the dealt order since none of the touches above counted.
    deliver("132", Wire());
    ASSERT_EQ(sentAs("128").size(), 1u) << "the time-out still submits the hand";
    EXPECT_EQ(sentAs("128")[0].ids(1), dealt);
}

TEST_F(BinhTableTest, DeclarationAcceptedBeforeTheHandCheckKeepsItsLook)
{
    // Both moments fall before the 2.5 s that other tests wait for a playable hand, so the deal's
    // remaining steps run after the declaration and must not bring labels or buttons back.
    const struct {
        const char* why;
        double after;  // seconds after "122"
    } cases[] = {
        {"while the cards fly", 0.5},
        {"dealt, before the first hand check", 1.5},
    };
    GVariables::m_iCurrentZone = 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        deliver("100", table100({{kOwn, 0, "Hồng"}, {kLan, 1, "Lan"}}, startedBy(kOwn)));
        deliver("122", deal122(plainHand()));
        test.advance(c.after);
        deliver("131", mauBinh131(kOwn, 33));
        // Enough for the rest of the deal: 3.5 s and 4.5 s after "122" in the two cases.
        test.advance(3);
        for (const char* name : {"bfTypeHand1", "bfTypeHand2", "bfTypeHand3"})
            EXPECT_EQ(scene()->cardLayer()->getChildByName(name), nullptr) << name;
        EXPECT_NE(scene()->cardLayer()->getChildByName("sprSpecial"), nullptr);
        for (const char* name : {"done", "sort", "swap", "redo", "declare"})
            EXPECT_FALSE(shows(name)) << name;
        EXPECT_FALSE(scene()->canArrange());
        EXPECT_FLOAT_EQ(scene()->seats()[0]->statePanel->getScale(), 1.5f);
        // The overlay may be missing or merely hidden; either is accepted.
        if (platform::ViewElement* overlay = scene()->seats()[0]->getChildByName("overlay")) {
            EXPECT_FALSE(overlay->isVisible());
        }
    }
}

TEST_F(BinhTableTest, TimeOutSendsOnlyASeatedDealtHand)
{
    const struct {
        const char* why;
        std::vector<Seat> seats;
        bool deal;
        size_t sends;
    } cases[] = {
        {"seated and dealt", {{kOwn, 0}, {kLan, 1}}, true, 1},
        {"seated, nothing dealt", {{kOwn, 0}, {kLan, 1}}, false, 0},
        {"watching a dealt hand", {{kLan, 0}, {kBao, 1}}, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        sent.clear();
        // The third case leaves the own player out of the seats, which makes this client a
        // spectator of the deal that follows.
        deliver("100", table100(c.seats));
        if (c.deal) {
            deliver("122", deal122(plainHand()));
            test.advance(2.5);
        }
        deliverEmpty("132");
        EXPECT_EQ(sentAs("128").size(), c.sends);
        if (c.sends) {
            // The time-out locks the hand by itself, with no answer from the server delivered.
            EXPECT_FALSE(scene()->canArrange());
            test.tapAt(at(0));
            test.tapAt(at(1));
            EXPECT_EQ(handIds(), ints(plainHand()));
        }
        // Face-down cards of a watched table never take a touch.
        if (!c.sends && c.deal) {
            EXPECT_TRUE(scene()->ownHand().empty());
        }
    }
}

TEST_F(BinhTableTest, BrokenDealsNeverOrphanACard)
{
    // The ways a hand can arrive: "122" with no data, "122" with the ids of the case, or a rejoin
    // through "103".
    enum How { kNoData, kDeal, kRejoin };
    const struct {
        const char* why;
        int zone;
        How how;
        std::vector<int32_t> ids;
    } cases[] = {
        {"a deal without data", 0, kNoData, {}},
        {"five ids", 0, kDeal, {3, 9, 14, 20, 51}},
        {"the same id again and again", 0, kDeal, {7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7}},
        {"one id off the deck", 2, kDeal, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 60}},
        {"a rejoin whose cards are another player's", 1, kRejoin, plainHand()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        GVariables::m_iCurrentZone = c.zone;
        sent.clear();
        deliver("100", table100({{kOwn, 0}, {kLan, 1}}));
        if (c.how == kNoData) {
            deliverEmpty("122");
        } else if (c.how == kDeal) {
            deliver("122", deal122(c.ids));
        } else {
            Wire w;  // cards follow Lan's block, none the own
            w.i32(kLan).i32(1000).i32(60).flag(false).flag(false).i32(40).i16(0).i32(0);
            w.player(9000 + kOwn, kOwn, "Hồng", 1000, 0, 0, false);
            w.player(9000 + kLan, kLan, "Lan", 1000, 1, 0, false).ids32(c.ids);
            deliver("103", w);
        }
        // As long as a whole deal takes to become playable, so what is missing below is withheld
        // and not just late.
        test.advance(2.5);

        // The hand stays as dealt, every card at its own slot, and takes no touch.
        const std::vector<int> dealt = handIds();
        ASSERT_EQ(dealt.size(), 13u);
        const std::vector<BINH_Card*> hand = scene()->ownHand();
        // The objects must be thirteen different ones even where the ids were all 7.
        EXPECT_EQ(std::set<BINH_Card*>(hand.begin(), hand.end()).size(), 13u);
        test.tapAt(at(0));
        test.tapAt(at(5));
        test.drag(at(1), at(9));
        // Three rounds would take the sort through each of its three modes, so one that happens to
        // leave the order alone cannot hide a working button.
        for (int i = 0; i < 3; ++i) {
            scene()->mnuSapXepClick();
            scene()->mnuDoiChiClick();
            test.advance(0.6);
        }
        EXPECT_EQ(handIds(), dealt);
        EXPECT_EQ(scene()->selectedCard(), nullptr);
        for (int k = 0; k < 13; ++k) {
            SCOPED_TRACE(k);
            EXPECT_NEAR(slot(k)->getPosition().x, scene()->dealPositions(0)[k].x, 0.01);
            EXPECT_NEAR(slot(k)->getPosition().y, scene()->dealPositions(0)[k].y, 0.01);
        }

        // No labels, no buttons, a word of what it waits for.
        for (const char* name : {"bfTypeHand1", "bfTypeHand2", "bfTypeHand3"})
            EXPECT_EQ(scene()->cardLayer()->getChildByName(name), nullptr) << name;
        for (const char* name : {"done", "sort", "swap", "redo", "declare"})
            EXPECT_FALSE(shows(name)) << name;
        platform::ViewElement* status = test.findByText("Đang chờ bài từ máy chủ…");
        ASSERT_NE(status, nullptr);
        EXPECT_TRUE(status->isVisibleInTree());

        // Nothing is sent for cards the player cannot see, whatever asks for it.
        scene()->mnuXepXongClick();
        scene()->mnuXepLaiClick();
        // On a whole hand this answer reopens the arranging; here it must not, as the cards are
        // still unknown.
        deliver("128", xepXong128(kOwn, false));
        EXPECT_FALSE(scene()->canArrange());
        EXPECT_FALSE(shows("done"));
        deliverEmpty("132");
        EXPECT_TRUE(sentAs("126").empty());
        EXPECT_TRUE(sentAs("128").empty());
        EXPECT_TRUE(sentAs("131").empty());
    }

    // The next table state or a whole deal takes the word away.
    deliver("100", table100({{kOwn, 0}, {kLan, 1}}));
    // The text is still found in the tree after it goes away, so its visibility is checked and not
    // its absence.
    EXPECT_FALSE(test.findByText("Đang chờ bài từ máy chủ…")->isVisibleInTree());
    // A second empty deal puts the table back to waiting, so that the whole deal below starts from
    // that state.
    deliverEmpty("122");
    test.advance(2.5);
    deliver("122", deal122(plainHand()));
    test.advance(2.5);
    EXPECT_FALSE(test.findByText("Đang chờ bài từ máy chủ…")->isVisibleInTree());
    EXPECT_TRUE(shows("done"));
}

TEST_F(BinhTableTest, AHandThatEndsEarlyLeavesNothingBehind)
{
    seatAndDeal();
    test.tapAt(at(3));  // selected when the hand ends
    ASSERT_NE(scene()->selectedCard(), nullptr);
    // The end of the hand must drop the selection, or the first tap in a later hand would swap
    // with an old card instead of selecting one.
    deliver("134", end134({{kOwn, {plainHand()}, 0}, {kLan, {threeStraights()}, 0}}));
    EXPECT_EQ(scene()->selectedCard(), nullptr);

    // A new deal ended before it became playable: its late steps do nothing.
    deliver("100", table100({{kOwn, 0}, {kLan, 1}}));
    deliver("122", deal122(plainHand()));
    // Half a second in, the cards are still flying. The 3 s after the end let the deal's scheduled
    // steps come due, and they must find the hand over.
    test.advance(0.5);
    deliver("134", end134({{kOwn, {plainHand()}, 0}, {kLan, {threeStraights()}, 0}}));
    test.advance(3);
    EXPECT_FALSE(scene()->canArrange());
    EXPECT_FALSE(shows("done"));

    deliver("100", table100({{kOwn, 0}, {kLan, 1}}));
    deliver("122", deal122(threeStraights()));
    test.advance(2.5);
    EXPECT_EQ(scene()->selectedCard(), nullptr);
    // The first tap selects and the second swaps slots 0 and 12, which shows that the next hand
    // starts with nothing selected and is open to touches.
    test.tapAt(at(0));
    test.tapAt(at(12));
    EXPECT_EQ(handIds(), swapped(ints(threeStraights()), 0, 12));
}
