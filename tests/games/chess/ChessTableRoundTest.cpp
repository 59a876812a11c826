/*
 * Drives a chess table through what happens around a game: seating, the start button, take-back
 * requests, the result popup, the tournament clock and a lost connection. Tests hand the table
 * server messages with deliver() or deliverBare(), move simulated time on with host.advance(),
 * then check the requests sent, the popups on screen and the table's own state. Who the local
 * player is comes from the global GVariables::m_iSfsId, so a test that changes seats sets it
 * before the JOIN_ROOM that the table reads it for. Popups opened by a message are looked up by
 * type, and their pointers are good only until the popup closes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "games/chess/ChessAvatar.h"
#include "games/chess/ChessControlLayer.h"
#include "games/chess/ChessLayerXinThua.h"
#include "games/chess/ChessTongKet.h"
#include "games/chess/ItemTongKet.h"
#include "games/chess/PieceEatMap.h"
#include "games/chess/SpritePiece.h"
#include "net/TourData.h"
#include "platform/view/TextWidget.h"
#include "tests/games/chess/ChessTableTesting.h"
#include "tests/support/HostileClocks.h"

using namespace chess_table;

// The two aliases choose the traits by kCoUp, so that a popup lookup by type asks for the class
// the table under test opens. They depend on the template parameter, which is why tests fetch them
// again through TestFixture.
template <class Table>
class ChessTableRound : public TableFixture<Table> {
protected:
    using XinThua = ChessLayerXinThua<std::conditional_t<kCoUp<Table>, CoUpTableTraits, CoTuongTableTraits>>;
    using TongKet = ChessTongKet<std::conditional_t<kCoUp<Table>, CoUpTableTraits, CoTuongTableTraits>>;

    // The owner's first move: the light soldier of file 0 one step on (Cờ úp turns it up as itself).
    void ownerMoves()
    {
        // The 295 becomes the owner's remaining time. After this echo the opponent is to move,
        // which the take-back tests need: there must be a move of one's own to take back.
        this->deliver("MOVE", moveEcho<Table>(702, 0, 4, 295, 0, false, !kCoUp<Table>, kCoUp<Table> ? 702 : 0));
    }
};

using Tables = ::testing::Types<CoTuongBoard, CoUpBoard>;
// Each test body runs once per board type. Where the two games differ, the expected value is
// picked with kCoUp<TypeParam>, so a change to one game's rules must leave the other branch alone.
TYPED_TEST_SUITE(ChessTableRound, Tables);

// Here the opponent asks and the local player answers. Counted from the first request, it is
// accepted at 3 seconds, the second request comes at 5, the first one's limit would fall at 10 and
// the second one's at 15.
TYPED_TEST(ChessTableRound, AnUnansweredTakeBackIsRefusedAfterTenSecondsAndALaterOneKeepsItsOwnTime)
{
    using XinThua = typename TestFixture::XinThua;
    this->startGame(kOwner, kOther);
    this->deliverBare("UNDO");
    XinThua* first = this->template popup<XinThua>();
    ASSERT_NE(first, nullptr);
    this->host.advance(3.0);
    ASSERT_TRUE(this->tapButton(first->getOkButton()));
    ASSERT_EQ(this->requests("C_UNDO").size(), 1u);
    // The answer is a single byte, 1 for yes and 0 for no. An unanswered request sends the same
    // message with 0.
    EXPECT_EQ(this->requests("C_UNDO")[0].data, Bytes{1});
    EXPECT_FALSE(this->table->undoPending());
    // One frame passes before the lookup, so a removal put off to the next frame has also
    // happened. The pointer in first must not be used from here on.
    this->host.frame();
    EXPECT_EQ(this->template popup<XinThua>(), nullptr) << "a closed dialog leaves the table";

    this->host.advance(2.0);
    this->deliverBare("UNDO");  // five seconds after the first
    ASSERT_NE(this->template popup<XinThua>(), nullptr);
    // The second request is now 5.5 seconds old and the first would be about 10.5. A timer left
    // running by the first would send a 0 here and close the wrong dialog.
    this->host.advance(5.5);    // the first request's ten seconds have passed
    EXPECT_EQ(this->requests("C_UNDO").size(), 1u) << "the second request is not cut short";
    EXPECT_TRUE(this->table->undoPending());
    this->host.advance(5.0);
    const auto answers = this->requests("C_UNDO");
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[1].data, Bytes{0});
    EXPECT_FALSE(this->table->undoPending());
    this->host.frame();
    EXPECT_EQ(this->template popup<XinThua>(), nullptr);
    // A long wait shows that the refusal is sent once and that no timer keeps repeating it.
    this->host.advance(20.0);
    EXPECT_EQ(this->requests("C_UNDO").size(), 2u);
}

// The local player asks this time, through entry 3 of the control layer. The request is dropped
// when it is one's own turn or when another is still open.
TYPED_TEST(ChessTableRound, AskingToTakeBackWaitsForTheOpponentAndGivesUpWithoutAnAnswer)
{
    this->startGame();
    this->table->onSelectedItemLayerIdx(3);
    EXPECT_TRUE(this->requests("UNDO").empty()) << "nothing to take back on one's own move";

    this->ownerMoves();
    this->table->onSelectedItemLayerIdx(3);
    const auto asked = this->requests("UNDO");
    ASSERT_EQ(asked.size(), 1u);
    // Data that is present but empty differs from no data at all, so both are checked.
    EXPECT_TRUE(asked[0].hasData);
    EXPECT_TRUE(asked[0].data.empty());
    EXPECT_TRUE(this->table->undoPending());
    this->table->onSelectedItemLayerIdx(3);
    EXPECT_EQ(this->requests("UNDO").size(), 1u) << "one open request at a time";

    const int otherTime = this->table->otherTime();
    this->host.advance(10.0);
    EXPECT_EQ(this->table->otherTime(), otherTime) << "the clocks wait for the answer";
    // This makes 16.5 seconds since the request. The table has given up somewhere after the tenth
    // second, and early enough for the opponent's clock to tick at least once more before the
    // check below.
    this->host.advance(6.5);
    EXPECT_FALSE(this->table->undoPending());
    EXPECT_TRUE(this->shows(CoTuongTableTraits::kUndoRefusedText) || this->shows(CoUpTableTraits::kUndoRefusedText));
    EXPECT_LT(this->table->otherTime(), otherTime);

    // An "error_rs" for the request ends it at once.
    this->table->onSelectedItemLayerIdx(3);
    // No move was made since the last request lapsed, so the same move may be asked for again.
    ASSERT_TRUE(this->table->undoPending());
    this->deliver("error_rs", errorOf("UNDO", "Không thể xin đi lại"));
    EXPECT_FALSE(this->table->undoPending());
}

TYPED_TEST(ChessTableRound, TheResultComesAfterTheBoardIsClearedAndGoesByItself)
{
    using TongKet = typename TestFixture::TongKet;
    this->startGame();
    this->ownerMoves();
    const double ownerMoney = this->table->ownerPanel()->getMoney();
    const double otherMoney = this->table->otherPanel()->getMoney();
    this->deliver("FINISH", finish<TypeParam>("Minh", 1900, "Lan", -2000));
    // The popup exists as soon as FINISH arrives but stays hidden, while the game state is already
    // 0 and the money is already booked.
    TongKet* result = this->template popup<TongKet>();
    ASSERT_NE(result, nullptr);
    EXPECT_FALSE(result->isVisible());
    EXPECT_EQ(this->table->state(), 0);
    EXPECT_EQ(result->getTitle()->getString(), "Thua cuộc");
    // The loser's change is signed: the panel and the own profile add it alike.
    EXPECT_DOUBLE_EQ(this->table->ownerPanel()->getMoney(), ownerMoney - 2000);
    EXPECT_DOUBLE_EQ(this->table->otherPanel()->getMoney(), otherMoney + 1900);
    // The own profile starts at 100000. Cờ tướng books the loss there as well, 100000 - 2000 =
    // 98000; Cờ úp changes just the panels and leaves the profile as it was.
    EXPECT_DOUBLE_EQ(GVariables::selfInfo->money, kCoUp<TypeParam> ? 100000 : 98000);

    // The countdown starts hidden and the popup appears when it reaches 7. With a start of 10, for
    // example, that would be after 3 seconds. The checks sit half a second before and after that
    // moment.
    const int toShow = TypeParam::kResultCountdownStart - 7;
    this->host.advance(toShow - 0.5);
    EXPECT_FALSE(result->isVisible());
    EXPECT_TRUE(this->table->board().hasBoard());
    this->host.advance(1.0);
    EXPECT_TRUE(result->isVisible());
    EXPECT_FALSE(this->table->board().hasBoard()) << "the board is cleared as the result shows";
    EXPECT_EQ(result->getTextCountDown()->getString(), "7");
    ASSERT_NE(this->table->startButton(), nullptr);
    EXPECT_TRUE(this->table->startButton()->isVisible());
    // Seven more seconds run the countdown out. Both the popup and the table's own pointer to it
    // must be gone, or the table would keep pointing at a removed screen.
    this->host.advance(7.0);
    EXPECT_EQ(this->template popup<TongKet>(), nullptr);
    EXPECT_EQ(this->table->resultScreen(), nullptr);
}

TYPED_TEST(ChessTableRound, ClosingTheResultByHandReportsOnceAndANewGameSweepsAPendingOne)
{
    using TongKet = typename TestFixture::TongKet;
    this->startGame();
    this->deliver("FINISH", finish<TypeParam>("Lan", 1900, "Minh", -2000));
    this->host.advance(TypeParam::kResultCountdownStart - 7 + 0.5);
    TongKet* result = this->template popup<TongKet>();
    ASSERT_NE(result, nullptr);
    ASSERT_TRUE(result->isVisible());
    EXPECT_EQ(result->getTitle()->getString(), "Thắng cuộc");
    // The position is read before the press, because the button disappears together with its
    // popup.
    const platform::Point2 close = result->getCloseButton()->getWorldCenter();
    this->host.press(close);
    this->host.release(close);  // acts when the touch ends on it
    this->host.frame();
    EXPECT_EQ(this->template popup<TongKet>(), nullptr);
    this->host.advance(10.0);  // no second close, and no crash on a screen already gone

    // An onlooker who never closes it: the next game takes it away and starts cleanly.
    GVariables::m_iSfsId = kWatcher;
    this->deliver("JOIN_ROOM", joinRoom({kLan, kMinh}));
    this->deliver("START", intOf(kOwner));
    // The last argument marks a draw, which decides the title even though the message still names
    // a winner and amounts.
    this->deliver("FINISH", finish<TypeParam>("Lan", 1900, "Minh", -2000, true));
    ASSERT_NE(this->template popup<TongKet>(), nullptr);
    EXPECT_EQ(this->template popup<TongKet>()->getTitle()->getString(), "Hòa");
    // The 101900 is left from the first game, 100000 + 1900. The second result, seen as an
    // onlooker, adds nothing to it.
    EXPECT_DOUBLE_EQ(GVariables::selfInfo->money, kCoUp<TypeParam> ? 100000 : 101900);
    EXPECT_EQ(GVariables::selfInfo->name, "Lan") << "an onlooker leaves the own profile alone";
    // No time has passed since FINISH, so the old result is still hidden and counting. START has
    // to remove it, or it would later clear the board of the new game.
    this->deliver("START", intOf(kOwner));
    this->host.frame();
    EXPECT_EQ(this->template popup<TongKet>(), nullptr);
    EXPECT_EQ(this->table->state(), 11);
    EXPECT_TRUE(this->table->board().hasBoard());
    // An onlooker's myTime() is the owner's clock, and the owner moves first. A tick left over
    // from the previous game would take 4 seconds off instead of 2.
    const int before = this->table->myTime();
    this->host.advance(2.0);
    EXPECT_EQ(this->table->myTime(), before - 2) << "one clock tick, not two";
}

TYPED_TEST(ChessTableRound, SeatsFollowThePlayerList)
{
    // Side 0 is the first player listed, 1 a local player found further down, even in third place,
    // and 3 an onlooker who is not in the list.
    const struct {
        const char* why;
        std::vector<Seat> seats;
        int32_t local;
        bool spectator;
        int side;
        bool otherShown;
        const char* button;   // "" when none shows
    } cases[] = {
        {"nobody listed", {}, kOwner, true, 3, false, ""},
        {"alone", {kLan}, kOwner, false, 0, false, "btn_batdau.png"},
        {"owner of two", {kLan, kMinh}, kOwner, false, 0, true, "btn_batdau.png"},
        {"second of two", {kLan, kMinh}, kOther, false, 1, true, "btn_sansang.png"},
        {"three listed, the local player last", {kLan, {"Hoa", 15}, kMinh}, kOther, false, 1, true, "btn_sansang.png"},
        {"three listed, none of them local", {kLan, kMinh, {"Hoa", 15}}, kWatcher, true, 3, true, ""},
    };
    // The cases run on one table without a reset, so each list must also replace what the one
    // before it left on screen.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        GVariables::m_iSfsId = c.local;
        this->deliver("JOIN_ROOM", joinRoom(c.seats));
        EXPECT_EQ(this->table->isSpectator(), c.spectator);
        EXPECT_EQ(this->table->side(), c.side);
        EXPECT_EQ(this->table->otherPanel()->isVisible(), c.otherShown);
        EXPECT_EQ(this->table->ownerPanel()->isVisible(), !c.seats.empty());
        auto* button = this->table->startButton();
        // A button that was never made and one that is hidden both count as not shown.
        if (std::string(c.button).empty()) {
            EXPECT_TRUE(!button || !button->isVisible());
        } else {
            ASSERT_NE(button, nullptr);
            EXPECT_TRUE(button->isVisible());
            EXPECT_EQ(button->getNormalTexture()->getName(), c.button);
        }
    }
}

TYPED_TEST(ChessTableRound, TheStartButtonStartsReadiesAndTakesReadyBack)
{
    this->deliver("JOIN_ROOM", joinRoom({kLan}));
    ASSERT_TRUE(this->tapButton(this->table->startButton()));
    EXPECT_TRUE(this->requests("START").empty()) << "the owner alone cannot start";
    this->deliver("JOIN_ROOM", joinRoom({kLan, kMinh}));
    ASSERT_TRUE(this->tapButton(this->table->startButton()));
    ASSERT_EQ(this->requests("START").size(), 1u);
    EXPECT_TRUE(this->requests("START")[0].hasData);
    // Mode 2 follows from the tap itself; no server answer was delivered. A tap in this mode sends
    // REMOVE_READY and returns to the earlier mode, 0 for the owner and 1 for the other player.
    EXPECT_EQ(this->table->buttonMode(), 2);
    ASSERT_TRUE(this->tapButton(this->table->startButton()));
    ASSERT_EQ(this->requests("REMOVE_READY").size(), 1u);
    EXPECT_EQ(this->requests("REMOVE_READY")[0].hasData, kCoUp<TypeParam>) << "Cờ úp's owner sends an empty d";
    EXPECT_EQ(this->table->buttonMode(), 0);

    // Without this the owner's REMOVE_READY would still be in the list and the count below would
    // be 2.
    this->sent.clear();
    GVariables::m_iSfsId = kOther;
    this->deliver("JOIN_ROOM", joinRoom({kLan, kMinh}));
    ASSERT_TRUE(this->tapButton(this->table->startButton()));
    ASSERT_EQ(this->requests("READY").size(), 1u);
    EXPECT_FALSE(this->requests("READY")[0].hasData);
    ASSERT_TRUE(this->tapButton(this->table->startButton()));
    ASSERT_EQ(this->requests("REMOVE_READY").size(), 1u);
    EXPECT_FALSE(this->requests("REMOVE_READY")[0].hasData);
    EXPECT_EQ(this->table->buttonMode(), 1);

    // The owner leaves: the one left owns the table and may start; an onlooker stays one.
    this->deliver("LEAVE_ROOM", bytesOf([](auto& b) { b.writeInt(kOwner); b.writeBool(true); }));
    EXPECT_EQ(this->table->side(), 0);
    EXPECT_EQ(this->table->buttonMode(), 0);
    // The remaining player moves into the owner's panel, and the other panel is hidden until
    // someone joins.
    EXPECT_EQ(this->table->ownerPanel()->getUserId(), kOther);
    EXPECT_FALSE(this->table->otherPanel()->isVisible());

    GVariables::m_iSfsId = kWatcher;
    this->deliver("JOIN_ROOM", joinRoom({kLan, kMinh}));
    this->deliver("DISCONNECT", bytesOf([](auto& b) { b.writeInt(kOwner); b.writeBool(true); }));
    EXPECT_EQ(this->table->side(), 3);
    EXPECT_TRUE(this->table->isSpectator());
    EXPECT_TRUE(!this->table->startButton() || !this->table->startButton()->isVisible());
}

TYPED_TEST(ChessTableRound, TheTournamentClockRunsOnItsOwnAndEndsTheVisitAfterTheGame)
{
    GVariables::m_iCurrentZone = 3;
    this->startGame();
    // The fraction is cut off, so 4.7 counts as 4. Six seconds later the clock stands at 0 and has
    // not gone negative.
    this->deliver("timetour_rs", bytesOf([](auto& b) { b.writeInt(1); b.writeDouble(4.7); }));
    EXPECT_EQ(this->table->tourSeconds(), 4);
    this->host.advance(6.0);
    EXPECT_EQ(this->table->tourSeconds(), 0);
    EXPECT_FALSE(GVariables::m_bBackRoom) << "a running game is played out";
    this->deliver("FINISH", finish<TypeParam>("Lan", 1900, "Minh", -2000));
    // Time running out during a game is remembered. The visit ends between one second before and
    // one second after the end of the result countdown.
    this->host.advance(TypeParam::kResultCountdownStart - 1.0);
    EXPECT_FALSE(GVariables::m_bBackRoom) << "the result is shown first";
    this->host.advance(2.0);
    EXPECT_TRUE(GVariables::m_bBackRoom);
}

TYPED_TEST(ChessTableRound, ATournamentStatusWithoutSecondsSendsAnIdleTableBack)
{
    GVariables::m_iCurrentZone = 3;
    this->deliver("JOIN_ROOM", joinRoom({kLan, kMinh}));
    // The message holds just the status and no seconds after it. That is read as no time left, and
    // with no game running the table goes back within 1.5 seconds.
    this->deliver("timetour_rs", intOf(-1));
    EXPECT_EQ(this->table->tourSeconds(), 0);
    this->host.advance(1.5);
    EXPECT_TRUE(GVariables::m_bBackRoom);
}

// A time no clock can show stops the running clock and shows none; it ends no visit.
TYPED_TEST(ChessTableRound, AHostileTournamentTimeStopsTheClockAndSendsNoTableBack)
{
    GVariables::m_iCurrentZone = 3;
    this->deliver("JOIN_ROOM", joinRoom({kLan, kMinh}));
    platform::TextWidget* shown = this->table->controlLayer()->getTxtTimeTour();
    for (const HostileClock& c : hostileClocks()) {
        SCOPED_TRACE(c.why);
        // Every round first starts a valid clock: 3725 seconds is 01:02:05, and one tick later
        // 01:02:04. This way a clock that stops can be told from one that never ran.
        this->deliver("timetour_rs", bytesOf([](auto& b) { b.writeInt(1); b.writeDouble(3725); }));
        this->host.advance(1.01);
        ASSERT_EQ(shown->getString(), "01:02:04");
        this->deliver("timetour_rs", bytesOf([&](auto& b) { b.writeInt(1); b.writeDouble(c.seconds); }));
        this->host.advance(2.02);
        EXPECT_EQ(shown->getString(), c.counts ? "2777:46:38" : "") << "nothing counts";
        // A time that cannot count leaves the last value, 3724, in place; a 0 would send this idle
        // table back. One that counts ends two ticks below 10000000: 2777 * 3600 + 46 * 60 + 38 =
        // 9999998.
        EXPECT_EQ(this->table->tourSeconds(), c.counts ? 9999998 : 3724);
        EXPECT_FALSE(GVariables::m_bBackRoom) << "the tournament has not ended here";
    }
}

TYPED_TEST(ChessTableRound, ALostOrSilentServerOpensOneBoxThatLeadsToSignIn)
{
    this->startGame();
    // Both notices can arrive for the same outage, so the second must not stack another box on the
    // first.
    platform::NoticeBoard::instance().post("EVENT_NETWORK_LAG");
    platform::NoticeBoard::instance().post("EVENT_NETWORK_CONNECTION_LOST");
    const auto boxes = this->host.template findAllOfType<CT_AlertPopup>();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(this->shows("Bạn bị mất kết nối."));
    ASSERT_TRUE(this->tapButton(boxes[0]->getCloseButton()));
    EXPECT_EQ(Singleton<SceneManager>::getInstance()->m_iCurrentScene, kSceneLogin);
    EXPECT_FALSE(GVariables::m_bBackRoom);
    // Leaving for sign-in also ends the table's subscription, so a late MOVE no longer reaches it.
    EXPECT_FALSE(platform::NoticeBoard::instance().hasObserver(this->table, "MOVE"));
}
