/*
 * Plays hands on a simulated table by feeding server messages and checks what the scene shows and
 * sends. The tests cover states with too many players, a new deal over the remains of the last
 * hand, one request per move, a state arriving in mid-hand, and the turn ring. Each starts from a
 * seated table and a deal, then advances the clock so that the dealt cards have landed before
 * anything is tapped or compared. Table contents are compared as card ids and counts, and requests
 * as exact bytes.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>

#include "games/tala/TALA_Card.h"
#include "games/tala/TALA_PlayerData.h"
#include "games/tala/TALA_UserData.h"
#include "games/tala/TALA_UserLayout.h"
#include "platform/base/DebugLog.h"
#include "platform/view/RadialTimer.h"
#include "tests/games/tala/TalaMoves.h"
#include "tests/support/Dialogs.h"

using namespace tala_test;

namespace {

// Everything a hand has put on the table, to compare before and after a message.
struct TableDrawn {
    // Holds ids and counts but no positions, so two snapshots differ only when the contents of the
    // table do.
    size_t players = 0;
    CardList hand, myEaten;
    std::array<CardList, 4> piles, eaten;
    std::array<std::vector<CardList>, 4> melds;
    size_t effects = 0;
    int buttons = 0;
    int deck = 0;
    bool operator==(const TableDrawn&) const = default;
};
TableDrawn drawn(const TALA_GameScene* scene)
{
    TableDrawn d;
    d.players = scene->players().size();
    d.hand = scene->getHandIds();
    d.myEaten = scene->getMyEatenIds();
    // The index is a view on our screen and not the server's seat number: we are view 0, and with
    // two players the other sits in view 2.
    for (int v = 0; v < 4; ++v) {
        d.piles[static_cast<size_t>(v)] = scene->pileIds(v);
        d.eaten[static_cast<size_t>(v)] = scene->eatenIds(v);
        d.melds[static_cast<size_t>(v)] = scene->laidMelds(v);
    }
    d.effects = scene->getEffectLayer()->getChildrenCount();
    d.buttons = scene->getButtonState();
    d.deck = scene->getDeckCount();
    return d;
}

// Seats 0.. for n players, each with two discards and one eaten card of its own.
std::vector<Playing> crowd(int n)
{
    std::vector<Playing> out;
    for (int k = 0; k < n; ++k) {
        // Four ids are set aside per player, so no card appears twice: player 1 gets id 9,
        // discards 4 and 5 and eaten card 6. Six players reach only card 22, which leaves the
        // number of players as the one thing wrong with the state.
        const int32_t base = 4 * k;
        out.push_back({7 + 2 * k, "p" + std::to_string(k), static_cast<int16_t>(k), {base, base + 1}, {base + 2}});
    }
    return out;
}

// The same state as the decoder would build it, handed to the scene directly.
void postState(const char* notification, const std::vector<Playing>& seats)
{
    // Goes round the decoder, which drops a state of more than four players. This is the only way
    // to see that the scene refuses such a record by itself.
    TALA_UserData* state = TALA_UserData::create();
    state->isPlaying = true;
    state->firstSfsId = state->turnSfsId = 7;
    state->deckCount = 10;
    state->bet = 1000;
    state->turnSeconds = 10;
    state->selfSfsId = 7;
    for (const Playing& s : seats) {
        TALA_PlayerData* p = TALA_PlayerData::create();
        p->sfsId = s.sfsId;
        p->name = s.name;
        p->seat = s.seat;
        p->discards = s.discards;
        p->eatenCards = s.eaten;
        state->players.pushBack(p);
    }
    platform::NoticeBoard::instance().post(notification, state);
}

// Two players, our deal, a discard each and a meld laid by the other.
void midHand(TableFixture& t)
{
    // Fills the table with something to lose: our 50 and the other's 23 on the piles, a meld of 0,
    // 4, 8, and our hand. The messages follow the order of play, each discard naming the next
    // player.
    t.feed(twoPlayers());
    t.feed(deal(7, kDealt));
    t.test.advance(1.5);
    t.feed(hit(7, 50, 9, false));
    t.feed(draw(9));
    t.feed(layDown("130", 9, {0, 4, 8}));
    t.feed(hit(9, 23, 7, false));
    t.test.advance(0.5);   // every card has landed
}

TALA_Card* previewCard(const TableFixture& t, int16_t id)
{
    // The tag is checked along with the id, so a card of the same id elsewhere on the table is not
    // taken for the preview's. Null when the preview does not hold it.
    for (TALA_Card* c : t.test.findAllOfType<TALA_Card>())
        if (c->getTag() == TALA_GameScene::kTagLayDown && c->id == id)
            return c;
    return nullptr;
}

}  // namespace

TEST(TALA_TableStates, AStateOfMoreThanFourPlayersChangesNothingOnTheTable)
{
    platform::LogCapture log;
    const struct {
        const char* command;
        int players;
        bool decoded;   // through the decoder, or the record handed straight to the scene
    } cases[] = {
        {"100", 5, true}, {"100", 6, true}, {"103", 5, true}, {"103", 6, true},
        {"100", 5, false}, {"100", 6, false}, {"103", 5, false}, {"103", 6, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.command << ", " << c.players << " players, "
                                        << (c.decoded ? "decoded" : "posted"));
        // A new table for every row, so a change made by one refused state cannot hide in the next
        // comparison.
        TableFixture t;
        midHand(t);
        const TableDrawn before = drawn(t.scene);
        // Makes sure the table is not bare. Comparing two empty tables would prove nothing.
        ASSERT_EQ(before.piles[0], CardList{50});
        const std::vector<Playing> seats = crowd(c.players);
        const bool rejoin = std::string(c.command) == "103";
        const char* notification = rejoin ? TALA_SFSResponse::kReconnect : TALA_SFSResponse::kUserData;
        int posts = 0;
        // Added only after the hand was played, so it counts the state under test alone. The
        // counter's own address serves as the observer key for the removal below.
        platform::NoticeBoard::instance().addObserver(&posts, notification, [&](platform::CountedObject*) { ++posts; });
        if (c.decoded)
            t.feed(rejoin ? rejoinState(7, 7, 7, seats, -1, 2, {30, 31}) : runningState(7, 7, 10, seats));
        else
            postState(notification, seats);
        platform::NoticeBoard::instance().removeAllObservers(&posts);
        EXPECT_EQ(posts, c.decoded ? 0 : 1) << "the decoder drops it";
        // Time passes before the comparison, so a change that would only show after an animation
        // is caught as well.
        t.test.advance(0.5);
        EXPECT_TRUE(drawn(t.scene) == before) << t.test.dumpTree();
    }
    // the log names the kind of message and nothing of its content
    EXPECT_TRUE(log.contains("TALA_parse 100")) << testing::PrintToString(log.lines());
    EXPECT_TRUE(log.contains("TALA_parse 103"));
    // "p4" is the fifth player's name and is present in every state refused above, so it would be
    // in the log if the content were written out.
    EXPECT_FALSE(log.contains("p4"));

    // four still make a table
    TableFixture t;
    t.feed(runningState(7, 7, 10, crowd(4)));
    EXPECT_EQ(t.scene->players().size(), 4u);
    for (int v = 0; v < 4; ++v) EXPECT_EQ(t.scene->eatenIds(v).size(), 1u) << "view " << v;
}

// A deal that no table state came before still starts a new hand: nothing of the
// last one stays, and the picked card of the last hand is not the new one's.
TEST(TALA_TableDeals, ADealWithNoStateBeforeItStartsAWholeNewHand)
{
    // The cards picked or held in the last hand, 50, 11 and 45, are not among these, so a
    // selection that outlived its hand would be noticed.
    const CardList next{1, 2, 3, 5, 6, 9, 10, 12, 13, 14};
    const struct {
        const char* why;
        // Each entry leaves different remains behind. Its assertions end only the function itself,
        // so the caller must look for a failure afterwards.
        std::function<void(TableFixture&)> lastHand;
    } cases[] = {
        {"a hand card picked", [](TableFixture& t) { ASSERT_TRUE(t.scene->selectCard(50)); }},
        {"the lay-down preview open, a preview card held",
         [](TableFixture& t) {
             t.feed(layDown("137", 7, {11, 15, 19, -1, 24, 28, 32}));
             TALA_Card* held = previewCard(t, 11);
             ASSERT_NE(held, nullptr);
             // The finger stays down while the next deal arrives and is lifted only after it, when
             // the card it was holding belongs to a finished hand.
             t.test.press(held->getWorldCenter());
         }},
        {"piles, an eaten card, melds and the result on the table",
         [](TableFixture& t) {
             t.feed(hit(7, 50, 9, false));
             t.feed(draw(9));
             // The last argument lets us eat the card. The 23 eaten next then becomes part of our
             // meld 11, 15, 19, 23.
             t.feed(hit(9, 23, 7, true));
             t.feed(eat(7, 23));
             t.feed(layDown("130", 9, {0, 4, 8}));
             t.feed(layDown("130", 7, {11, 15, 19, 23}));
             ASSERT_TRUE(t.scene->selectCard(45));
             Msg end("133");
             end.i(7).t("me").s(0).d(2000).t("Nhất").s(0).countedInts({24, 28});
             end.i(9).t("bob").s(0).d(-2000).t("Bét").s(30).countedInts({1, 2, 3});
             t.feed(end);
             t.test.advance(0.5);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        TableFixture t;
        t.feed(twoPlayers());
        t.feed(deal(7, kDealt));
        t.test.advance(1.5);
        c.lastHand(t);
        // A fatal failure inside the function above does not stop this test by itself. Going on
        // would check a hand that was never set up.
        if (testing::Test::HasFatalFailure())
            return;

        t.feed(deal(7, next));
        t.test.advance(1.5);
        // Ends the touch that one case left down. The release must not put the old card back or
        // pick anything in the new hand.
        t.test.release({1, 1});
        EXPECT_EQ(t.scene->getHandIds(), next);
        EXPECT_FALSE(t.scene->isLayDownMode());
        EXPECT_TRUE(t.scene->previewGroups()[0].empty() && t.scene->previewGroups()[1].empty());
        EXPECT_TRUE(t.scene->getMyEatenIds().empty());
        for (int v = 0; v < 4; ++v) {
            SCOPED_TRACE(v);
            EXPECT_TRUE(t.scene->pileIds(v).empty());
            EXPECT_TRUE(t.scene->eatenIds(v).empty());
            EXPECT_TRUE(t.scene->laidMelds(v).empty());
        }
        // A card left over from a pile, a meld or the preview would raise this count above ten
        // even if the lists above no longer mention it.
        EXPECT_EQ(t.scene->getEffectLayer()->getChildrenCount(), next.size()) << "the new hand's cards alone";
        EXPECT_EQ(t.scene->getSelectedId(), -1);
        EXPECT_EQ(t.shownButtons(), (std::vector<std::string>{"Sắp xếp", "Đánh"}));
        // The discard button is shown because it is our turn, but stays disabled until a card is
        // picked. The tap after this shows that the old selection cannot be sent through it.
        EXPECT_FALSE(t.scene->button("Đánh")->isEnabled());
        t.test.tap(t.scene->button("Đánh"));
        EXPECT_TRUE(t.sentOf("126").empty()) << "no card of the last hand goes out";

        // The new hand must also be playable: picking 12 enables the button, and the request
        // carries 12.
        ASSERT_TRUE(t.scene->selectCard(12));
        ASSERT_TRUE(t.test.tap(t.scene->button("Đánh")));
        ASSERT_EQ(t.sentOf("126").size(), 1u);
        EXPECT_EQ(t.sentOf("126")[0].data, shorts({12, 0}));
    }
}

// One request per move until the server answers it or refuses it.
TEST(TALA_TableMoves, EachMoveGoesOnceUntilTheServerAnswersOrRefuses)
{
    auto ownDeal = [](TableFixture& t) {
        t.feed(twoPlayers());
        t.feed(deal(7, kDealt));
        t.test.advance(1.5);
    };
    // The other player starts and discards 23 to us, which puts us at the choice between drawing
    // and, when allowed, eating.
    auto othersDeal = [](TableFixture& t, bool canEat) {
        t.feed(twoPlayers());
        t.feed(deal(9, kDealt));
        t.test.advance(1.5);
        t.feed(hit(9, 23, 7, canEat));
    };
    // The server's answer to the declared win. The -1 separates the two melds, as it does in the
    // lay-down messages.
    Msg u("140");
    u.i(7).i(9).s(20).shorts({11, 15, 19, -1, 24, 28, 32});
    const struct {
        const char* button;
        const char* command;
        // Brings the table to the point where the button is shown and the move is legal. The
        // answer beside it is the message that must end the wait.
        std::function<void(TableFixture&)> ready;
        Msg answer;
    } cases[] = {
        {"Bốc", "128", [&](TableFixture& t) { othersDeal(t, false); }, draw(7, 47)},
        {"Ăn", "127", [&](TableFixture& t) { othersDeal(t, true); }, eat(7, 23)},
        {"Đánh", "126",
         [&](TableFixture& t) {
             ownDeal(t);
             ASSERT_TRUE(t.scene->selectCard(50));
         },
         hit(7, 50, 9, false)},
        {"Hạ bài", "130",
         [&](TableFixture& t) {
             ownDeal(t);
             t.feed(layDown("137", 7, {11, 15, 19, -1, 24, 28, 32}));
         },
         layDown("130", 7, {11, 15, 19, -1, 24, 28, 32})},
        {"Gửi", "129",
         [&](TableFixture& t) {
             // The 7 can be added to the 11, 15, 19 we have just laid, which is what gives the
             // send button something to do.
             ownDeal(t);
             t.feed(layDown("130", 7, {11, 15, 19}));
             ASSERT_TRUE(t.scene->selectCard(7));
         },
         send(7, 7, 7, 1)},
        {"Ù", "131",
         [&](TableFixture& t) {
             ownDeal(t);
             t.feedBare("136");
         },
         u},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        TableFixture t;
        c.ready(t);
        if (testing::Test::HasFatalFailure())
            return;
        platform::PushButton* button = t.scene->button(c.button);
        ASSERT_TRUE(button->isVisible());
        // Every tap must land on the button, so it is the pending move that holds back the second
        // and third request, not a button that has gone away.
        for (int k = 0; k < 3; ++k) ASSERT_TRUE(t.test.tap(button));
        EXPECT_EQ(t.sentOf(c.command).size(), 1u) << "taps before the answer send nothing more";
        EXPECT_TRUE(t.scene->isAwaitingMove());

        // refused: the move may be tried again, once
        t.feed(error(c.command, "Nước đi không hợp lệ"));
        // The refusal opens a message box. It is closed and given time to leave before the button
        // is tapped again.
        for (AlertPopup* box : testsupport::openBoxes(t.test)) box->onClose();
        t.test.advance(0.5);
        // Two more taps bring the total from one to two: the refusal allows one new request, and
        // the wait then starts again.
        for (int k = 0; k < 2; ++k) ASSERT_TRUE(t.test.tap(button));
        EXPECT_EQ(t.sentOf(c.command).size(), 2u);

        t.feed(c.answer);
        EXPECT_FALSE(t.scene->isAwaitingMove()) << "the answer frees the next move";
    }

    // the wait is per move: the other button of the turn still sends
    TableFixture t;
    othersDeal(t, true);
    // Four taps give two requests. Waiting for the draw does not block the eat, but each still
    // blocks its own repetition.
    for (const char* button : {"Bốc", "Bốc", "Ăn", "Ăn"}) ASSERT_TRUE(t.test.tap(t.scene->button(button)));
    EXPECT_EQ(t.sentOf("128").size(), 1u);
    EXPECT_EQ(t.sentOf("127").size(), 1u);
}

// A state of the running hand for a seated player keeps the hand, the laid melds
// and the turn: the state carries none of them.
TEST(TALA_TableStates, AStateOfTheRunningHandKeepsTheTurnAndTheMelds)
{
    const struct {
        const char* why;
        std::function<void(TableFixture&)> before;
        // The player whose turn the state names. It agrees with the turn the hand had already
        // reached, so the buttons must come out the same.
        int32_t turn;
        std::vector<std::string> buttons;
        int16_t pick;           // a card picked after the state (-1 none), a button pressed and what it sends
        const char* press;
        const char* command;
        Bytes data;
    } cases[] = {
        {"our discard", [](TableFixture&) {}, 7, {"Sắp xếp", "Đánh"}, 50, "Đánh", "126", shorts({50, 0})},
        {"our draw or eat",
         [](TableFixture& t) {
             t.feed(hit(7, 50, 9, false));
             t.feed(draw(9));
             t.feed(hit(9, 23, 7, true));
         },
         7, {"Sắp xếp", "Bốc", "Ăn"}, -1, "Ăn", "127", {}},
        {"our melds laid, a card to send",
         [](TableFixture& t) { t.feed(layDown("130", 7, {24, 28, 32})); }, 7, {"Sắp xếp", "Đánh", "Gửi"}, 7, "Gửi",
         "129", [] {
             Msg m("");
             m.i(9).s(7).s(1);   // onto the other's meld: ours does not take it
             return m.bytes();
         }()},
        {"the lay-down preview",
         [](TableFixture& t) { t.feed(layDown("137", 7, {11, 15, 19, -1, 24, 28, 32})); }, 7, {"Sắp xếp", "Hạ bài"},
         -1, "Hạ bài", "130", shorts({11, 15, 19, -1, 24, 28, 32})},
        {"the other's turn", [](TableFixture& t) { t.feed(hit(7, 50, 9, false)); }, 9, {"Sắp xếp"}, -1, nullptr, "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        TableFixture t;
        t.feed(twoPlayers());
        t.feed(deal(7, kDealt));
        t.test.advance(1.5);
        // Laid before the row's own moves, so in every row the other player has a meld that the
        // state does not mention.
        t.feed(layDown("130", 9, {4, 5, 6}));
        c.before(t);
        // Taken just before the state is fed. Hand and melds are then compared with this and not
        // with fixed lists, since some rows have already moved cards.
        const CardList hand = t.scene->getHandIds();
        const std::vector<CardList> ours = t.scene->laidMelds(0);

        // The discard and eaten lists are empty, and the state has no melds. Treating it as a new
        // table would wipe what is laid.
        t.feed(runningState(7, c.turn, 30, {{7, "me", 0, {}, {}}, {9, "bob", 1, {}, {}}}));
        EXPECT_EQ(t.scene->getHandIds(), hand);
        EXPECT_EQ(t.scene->laidMelds(2), (std::vector<CardList>{{4, 5, 6}}));
        EXPECT_EQ(t.scene->laidMelds(0), ours);
        EXPECT_EQ(t.shownButtons(), c.buttons);
        if (!c.press)
            continue;
        if (c.pick >= 0) {
            ASSERT_TRUE(t.scene->selectCard(c.pick));
        }
        // The right buttons are not enough; pressing one must still work. In the preview row the
        // bytes contain both melds and the -1 between them, so the grouping has survived the state
        // too.
        ASSERT_TRUE(t.test.tap(t.scene->button(c.press)));
        ASSERT_EQ(t.sentOf(c.command).size(), 1u);
        EXPECT_EQ(t.sentOf(c.command)[0].data, c.data);
    }
}

// The active seat's ring runs down with the turn and starts full on the next seat.
TEST(TALA_TableTimer, TheActiveSeatsRingRunsDownWithTheTurn)
{
    TableFixture t;   // ten seconds a turn
    t.feed(twoPlayers());
    t.feed(deal(7, kDealt));
    t.test.advance(1.5);   // the deal is over: our turn
    // Gives -1 for a seat without a ring, which keeps that case apart from a ring that is there
    // but has run down to 0.
    auto share = [&](int32_t sfsId) {
        auto* ring = dynamic_cast<platform::RadialTimer*>(t.scene->seatOf(sfsId)->getChildByName(TALA_UserLayout::kTimerName));
        return ring ? ring->getPercentage() : -1.0f;
    };
    EXPECT_LT(share(9), 0) << "no ring on the waiting seat";
    // Used as the base for the next checks, because the turn may already have run a little by the
    // time the clock stops.
    const float start = share(7);
    EXPECT_GT(start, 90);
    t.test.advance(2);
    // Two of ten seconds are 20 percent, and after five more it is 70. The tolerance of 1.5
    // percent equals 0.15 seconds.
    EXPECT_NEAR(share(7), start - 20, 1.5);
    t.test.advance(5);
    EXPECT_NEAR(share(7), start - 70, 1.5);

    // Our discard passes the turn on. The ring must leave our seat and start at 100 on the other,
    // not with what we had left.
    t.feed(hit(7, 50, 9, false));
    EXPECT_LT(share(7), 0);
    EXPECT_FLOAT_EQ(share(9), 100);
    t.test.advance(4);
    EXPECT_NEAR(share(9), 60, 1.5);
    t.test.advance(7);
    // By now 11 seconds of a ten-second turn have passed. The ring must stop at 0 without going
    // below it, starting over or disappearing.
    EXPECT_FLOAT_EQ(share(9), 0) << "spent, and it stays empty";
}
