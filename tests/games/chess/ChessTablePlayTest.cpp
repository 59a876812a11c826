#include <gtest/gtest.h>

#include <cmath>

#include "games/chess/CT_ShowEff.h"
#include "games/chess/ChessAvatar.h"
#include "games/chess/ChessControlLayer.h"
#include "games/chess/ChessTimer.h"
#include "games/chess/PieceEatMap.h"
#include "games/chess/SpritePiece.h"
#include "platform/view/Picture.h"
#include "platform/view/TextWidget.h"
#include "tests/games/chess/ChessTableTesting.h"

using namespace chess_table;

namespace {

inline Bytes leaveOf(int32_t userId, bool ownerLeft)
{
    return chess_protocol::bytesOf([&](platform::PayloadBuffer& b) {
        b.writeInt(userId);
        b.writeBool(ownerLeft);
    });
}

}  // namespace

template <class Table>
class ChessTablePlay : public TableFixture<Table> {};

using Tables = ::testing::Types<CoTuongBoard, CoUpBoard>;
TYPED_TEST_SUITE(ChessTablePlay, Tables);

TYPED_TEST(ChessTablePlay, EachSeatSeesItsOwnSideAtTheBottom)
{
    const float w = this->host.host().getVisibleSize().width;
    const struct {
        const char* why;
        int32_t local;
        int expectedSide;
        int32_t id;          // a corner piece on file 8
        float x, y;          // where its sprite stands
    } cases[] = {
        {"owner: light at the bottom, file 8 on the left", kOwner, 0, 482, std::trunc(w * 3.85f / 20), 58},
        {"other player: dark at the bottom, file 8 on the right", kOther, 1, 481, std::trunc(w * 13.1f / 20), 59},
        {"onlooker: the owner's view", kWatcher, 3, 482, std::trunc(w * 3.85f / 20), 58},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        this->startGame(c.local);
        EXPECT_EQ(this->table->side(), c.expectedSide);
        EXPECT_EQ(this->table->boardGrid(), nullptr) << "its picture is there: no plain board";
        auto* p = this->piece(c.id);
        ASSERT_NE(p, nullptr);
        ASSERT_NE(p->sprite.get(), nullptr);
        EXPECT_EQ(p->sprite->getPosition().x, c.x);
        EXPECT_EQ(p->sprite->getPosition().y, c.y);
        // The tally at the bottom counts what the viewer's side takes.
        if (!kCoUp<TypeParam> || c.expectedSide != 3) {  // a Cờ úp onlooker has no tally
            EXPECT_EQ(this->table->bottomTally()->isShowDark(), c.expectedSide != 1);
        }
    }
}

TYPED_TEST(ChessTablePlay, AMoveGoesOnceAndThePieceMovesOnlyOnItsEcho)
{
    this->startGame();
    ASSERT_TRUE(this->table->myTurn());
    ASSERT_TRUE(this->tapPiece(512));                    // the light cannon on (1, 2)
    ASSERT_NE(this->table->hints().plainHint(3), nullptr);
    this->tapCell(4, 2);
    this->tapCell(4, 2);                                 // a second tap before the echo
    const auto moves = this->requests("MOVE");
    ASSERT_EQ(moves.size(), 1u);
    const Bytes expected = bytesOf([](auto& b) {
        b.writeInt(512);
        b.writeInt(4);
        b.writeInt(2);
        if constexpr (kCoUp<TypeParam>)
            b.writeBool(true);                            // a face-down piece moves face down
    });
    if constexpr (kCoUp<TypeParam>) {
        // Face down, the cannon's start cell makes it a cannon; the request says so.
        Bytes down = expected;
        down.back() = 0;
        EXPECT_EQ(moves[0].data, down);
    } else {
        EXPECT_EQ(moves[0].data, expected);
    }
    EXPECT_EQ(this->cellOf(512), (std::pair<int, int>{1, 2})) << "nothing moves before the echo";

    // A refusal lets the player choose again.
    this->deliver("error_rs", errorOf("MOVE", "Nước đi không hợp lệ"));
    EXPECT_FALSE(this->table->moveSent());
    this->tapPiece(512);
    this->tapCell(4, 2);
    EXPECT_EQ(this->requests("MOVE").size(), 2u);

    this->deliver("MOVE", moveEcho<TypeParam>(512, 4, 2, 298, 0, false, !kCoUp<TypeParam>, kCoUp<TypeParam> ? 572 : 0));
    this->host.advance(0.2);
    const int32_t moved = kCoUp<TypeParam> ? 572 : 512;  // Cờ úp turns it up as what the server says
    EXPECT_EQ(this->cellOf(moved), (std::pair<int, int>{4, 2}));
    EXPECT_EQ(this->table->board().getCell(1, 2)->pieceId, -1);
    EXPECT_EQ(this->table->board().getCell(4, 2)->pieceId, moved);
    const Display* target = this->table->board().getDisplay(4, 2);
    EXPECT_EQ(this->piece(moved)->sprite->getPosition().x, std::trunc(target->x));
    ASSERT_NE(this->table->lastMoveMarker(), nullptr);
    EXPECT_TRUE(this->table->lastMoveMarker()->isVisible());
    EXPECT_FALSE(this->table->myTurn());
    EXPECT_FALSE(this->table->moveSent());
    EXPECT_EQ(this->table->myTime(), 298);
}

TYPED_TEST(ChessTablePlay, ATapSelectingAnotherPieceDoesNotAlsoMoveIt)
{
    this->startGame();
    ASSERT_TRUE(this->tapPiece(402));   // the chariot on (0, 0): its hints include (0, 1) and (0, 2)
    ASSERT_TRUE(this->table->selectedPiece());
    // The horse on (1, 0) has a hint on (2, 2); the chariot none there. Tapping the
    // horse draws its hints under the finger: that touch must not also send a move.
    ASSERT_TRUE(this->tapPiece(612));
    EXPECT_EQ(this->table->selectedPiece()->id, 612);
    EXPECT_TRUE(this->requests("MOVE").empty());

    // An opponent's piece hides the marker and draws no hints.
    this->tapPiece(481);
    EXPECT_EQ(this->table->selectedPiece()->id, 481);
    for (int i = 0; i < ChessHintPool::kPlainHints; ++i)
        EXPECT_FALSE(this->table->hints().plainHint(i)->isVisible());
    EXPECT_TRUE(this->requests("MOVE").empty());
}

TYPED_TEST(ChessTablePlay, EchoesThatTheBoardCannotApplyChangeNothingOnIt)
{
    const bool up = !kCoUp<TypeParam>;  // the dark chariot lies face down at Cờ úp
    const struct {
        const char* why;
        Bytes echo;
        bool turnPasses;
    } cases[] = {
        {"unknown piece", moveEcho<TypeParam>(999, 4, 4), false},
        {"face-up flag of no such piece", moveEcho<TypeParam>(481, 8, 8, 290, 0, false, !up), !kCoUp<TypeParam>},
        {"captured id of no piece", moveEcho<TypeParam>(481, 8, 8, 290, 12345, false, up), true},
        {"target off the board", moveEcho<TypeParam>(481, 9, 3, 290, 0, false, up), true},
        {"target far off the board", moveEcho<TypeParam>(481, -2147483647 - 1, 40, 290, 0, false, up), true},
        {"onto its own cell", moveEcho<TypeParam>(481, 8, 9, 290, 0, false, up), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        this->startGame(kOwner, kOther);  // the opponent moves first
        const auto before = chess_testing::stateOf(this->table->board());
        this->deliver("MOVE", c.echo);
        this->host.advance(0.2);
        if (std::string(c.why) == "captured id of no piece" || (!kCoUp<TypeParam> && std::string(c.why) == "face-up flag of no such piece")) {
            // The rook moves; nothing stood there, so nothing is taken.
            EXPECT_EQ(this->cellOf(481), (std::pair<int, int>{8, 8}));
        } else {
            EXPECT_EQ(chess_testing::stateOf(this->table->board()), before);
        }
        EXPECT_EQ(this->table->myTurn(), c.turnPasses);
        chess_testing::expectInvariants(this->table->board());
    }
    // Without a board (before a game, after the reset) moves and answers are dropped.
    this->deliver("JOIN_ROOM", joinRoom({kLan, kMinh}));
    this->table->board().clear();
    this->deliver("MOVE", moveEcho<TypeParam>(481, 8, 8));
    this->deliver("C_UNDO", undoAnswer(true, 481));
    EXPECT_FALSE(this->table->board().hasBoard());
}

TYPED_TEST(ChessTablePlay, ACaptureParksThePieceAndCountsItOnTheBottomTally)
{
    this->startGame(kOwner, kOther);
    // The dark cannon on (7, 7) takes the light horse on (7, 0) past the screen on (7, 3).
    this->deliver("MOVE", moveEcho<TypeParam>(571, 7, 0, 290, 672, false, !kCoUp<TypeParam>, kCoUp<TypeParam> ? 511 : 0));
    this->host.advance(0.2);
    auto* horse = this->piece(672);
    ASSERT_NE(horse, nullptr);
    EXPECT_TRUE(horse->eaten);
    EXPECT_EQ(horse->sprite->getPosition().x, -100.0f);
    // The owner's tallies: the bottom counts dark pieces, the top light ones (Cờ úp has only the bottom).
    EXPECT_EQ(this->table->tally().count(672, true), 1);
    if (PieceEatMap* top = this->table->topTally()) {
        EXPECT_EQ(top->getItem(2)->getTxtItemPiece()->getString(), "x1");
    }
    EXPECT_EQ(this->table->bottomTally()->getItem(2)->getTxtItemPiece()->getString(), "x0");
    chess_testing::expectInvariants(this->table->board());
}

TYPED_TEST(ChessTablePlay, ClocksCountTheSideToMoveAndStandStillWhileATakeBackIsOpen)
{
    this->startGame();
    this->host.advance(3.0);
    EXPECT_EQ(this->table->myTime(), 297);
    EXPECT_EQ(this->table->otherTime(), 300);
    EXPECT_EQ(this->table->moveCountdown(), 27);
    EXPECT_EQ(this->table->myClock()->getTxtTotal()->getString(), "04:57");
    EXPECT_EQ(this->table->myClock()->getTxtMove()->getString(), "00:27");

    this->deliver("MOVE", moveEcho<TypeParam>(702, 0, 4, 296, 0, false, !kCoUp<TypeParam>, kCoUp<TypeParam> ? 722 : 0));
    this->host.advance(2.0);
    EXPECT_EQ(this->table->myTime(), 296) << "taken from the echo, then still";
    EXPECT_EQ(this->table->otherTime(), 298);
    // The clock on screen that runs is the one of the side to move.
    EXPECT_EQ(this->table->otherClock()->getTxtTotal()->getString(), "04:58");
    EXPECT_EQ(this->table->otherClock()->getTxtMove()->getString(), "00:28");
    EXPECT_EQ(this->table->myClock()->getTxtTotal()->getString(), "04:56");

    this->deliverBare("UNDO");  // the opponent asks; both clocks wait
    this->host.advance(3.0);
    EXPECT_EQ(this->table->otherTime(), 298);
    EXPECT_TRUE(this->table->undoPending());

    // Past zero the labels stop at 00:00; the server ends the game, not the table.
    this->host.advance(40.0);
    EXPECT_LT(this->table->moveCountdown(), 0);
    EXPECT_EQ(this->table->state(), 11);
    EXPECT_EQ(this->table->otherClock()->getTxtMove()->getString(), "00:00");
}

TYPED_TEST(ChessTablePlay, AnOnlookerJoiningARunningGameSeesOnlyTheSnapshot)
{
    GVariables::m_iSfsId = kWatcher;
    const std::string board = kCoUp<TypeParam>
        ? R"([{"idCo":142,"x":4,"y":0,"o":true},{"idCo":141,"x":4,"y":9,"o":true},{"idCo":482,"x":8,"y":3,"o":true},
             {"idCo":401,"x":0,"y":9,"o":false},{"idCo":999,"x":1,"y":1},{"idCo":611,"x":12,"y":1},{"idCo":612,"x":4,"y":9}])"
        : R"([{"idCo":142,"x":4,"y":0},{"idCo":141,"x":4,"y":9},{"idCo":482,"x":8,"y":3},{"idCo":401,"x":0,"y":9},
             {"idCo":999,"x":1,"y":1},{"idCo":611,"x":12,"y":1},{"idCo":612,"x":4,"y":9}])";
    Seat lan = kLan, minh = kMinh;
    lan.timeLeft = 250;
    minh.timeLeft = 180;
    this->deliver("JOIN_ROOM", joinRoom({lan, minh}, &board, kOther));
    EXPECT_TRUE(this->table->isSpectator());
    EXPECT_EQ(this->table->side(), 3);
    EXPECT_EQ(this->table->state(), 11);
    EXPECT_EQ(this->table->myTime(), 250) << "the owner's clock";
    EXPECT_EQ(this->table->otherTime(), 180);
    EXPECT_FALSE(this->table->myTurn()) << "the other player is to move";
    EXPECT_EQ(this->cellOf(482), (std::pair<int, int>{8, 3}));
    EXPECT_EQ(this->cellOf(401), (std::pair<int, int>{0, 9}));
    // Unknown ids, cells off the board and a second piece on a taken cell are skipped.
    EXPECT_EQ(this->cellOf(611), (std::pair<int, int>{-1, -1}));
    EXPECT_EQ(this->cellOf(612), (std::pair<int, int>{-1, -1}));
    int shown = 0;
    for (int s = 0; s < 32; ++s)
        if (auto* p = this->table->board().pieceAtSlot(s); p && !p->eaten)
            ++shown;
    EXPECT_EQ(shown, 4);
    if constexpr (kCoUp<TypeParam>) {
        EXPECT_EQ(this->piece(401)->sprite->getImageName(), "co/piece_up.png");
        EXPECT_EQ(this->piece(482)->sprite->getImageName(), "light_chariot.png");
    }
    // Owner's view: the light chariot's file 8 on the left.
    const float w = this->host.host().getVisibleSize().width;
    EXPECT_LT(this->piece(482)->sprite->getPosition().x, w * 5 / 20);
    EXPECT_EQ(this->table->startButton(), nullptr);

    // Onlookers never select, move or ask to take back.
    this->tapPiece(482);
    this->table->onSelectedItemLayerIdx(3);
    EXPECT_TRUE(this->requests("MOVE").empty());
    EXPECT_TRUE(this->requests("UNDO").empty());
    EXPECT_FALSE(this->table->undoPending());

    // The same message again rebuilds instead of stacking a second set of pictures.
    this->deliver("JOIN_ROOM", joinRoom({lan, minh}, &board, kOther));
    // Cờ tướng keeps all 32 pieces, the captured ones parked; Cờ úp builds only the listed ones.
    EXPECT_EQ(chess_scene::childrenOfType<SpritePiece>(this->table).size(), (kCoUp<TypeParam> ? 4u : 32u) + 1u);
}

TYPED_TEST(ChessTablePlay, APlayerComingBackToARunningGameGetsItsBoard)
{
    GVariables::m_iSfsId = kOther;
    const std::string board = kCoUp<TypeParam> ? R"([{"idCo":141,"x":4,"y":9,"o":true},{"idCo":142,"x":4,"y":0,"o":true}])"
                                               : R"([{"idCo":141,"x":4,"y":9},{"idCo":142,"x":4,"y":0}])";
    Seat lan = kLan, minh = kMinh;
    lan.timeLeft = 100;
    minh.timeLeft = 90;
    this->deliver("JOIN_ROOM", joinRoom({lan, minh}, &board, kOther));
    EXPECT_FALSE(this->table->isSpectator());
    EXPECT_EQ(this->table->side(), 1);
    ASSERT_TRUE(this->table->board().hasBoard());
    EXPECT_TRUE(this->table->myTurn());
    EXPECT_EQ(this->table->myTime(), 90);
    // Its own view: dark at the bottom.
    EXPECT_EQ(this->piece(141)->sprite->getPosition().y, 59.0f);
    // A message of the game finds a board to work on.
    this->deliver("MOVE", moveEcho<TypeParam>(141, 4, 8, 88));
    EXPECT_EQ(this->cellOf(141), (std::pair<int, int>{4, 8}));
}

TYPED_TEST(ChessTablePlay, AMoveWhoseEchoIsLateIsReportedAndStaysSentUntilAnAnswer)
{
    this->startGame();
    this->tapPiece(512);
    this->tapCell(4, 2);
    ASSERT_TRUE(this->table->moveSent());
    this->host.advance(4.5);
    EXPECT_FALSE(this->shows("Mạng chậm, nước đi chưa được xác nhận."));
    this->host.advance(1.0);
    EXPECT_TRUE(this->shows("Mạng chậm, nước đi chưa được xác nhận."));
    EXPECT_TRUE(this->table->moveSent()) << "still the one move on its way";
    this->tapPiece(512);
    this->tapCell(4, 2);
    EXPECT_EQ(this->requests("MOVE").size(), 1u);
    this->deliver("MOVE", moveEcho<TypeParam>(512, 4, 2, 298, 0, false, !kCoUp<TypeParam>, kCoUp<TypeParam> ? 572 : 0));
    EXPECT_FALSE(this->table->moveSent());
}

TYPED_TEST(ChessTablePlay, SomeoneNotSeatedLeavingLeavesThePanelsAndTheResultGoesToThePlayers)
{
    for (const char* command : {"LEAVE_ROOM", "DISCONNECT"}) {
        SCOPED_TRACE(command);
        this->startGame();
        this->deliver(command, leaveOf(kWatcher, false));
        EXPECT_TRUE(this->table->otherPanel()->isVisible());
        const double before = this->table->otherPanel()->getMoney();
        this->deliver("FINISH", finish<TypeParam>("Minh", 1900, "Lan", -2000));
        EXPECT_DOUBLE_EQ(this->table->otherPanel()->getMoney(), before + 1900);
        this->host.advance(TypeParam::kResultCountdownStart + 1.0);
    }
}

TYPED_TEST(ChessTablePlay, TheCheckEffectGrowsHoldsAndVanishesAndAnyOtherKindOnlyClears)
{
    CT_ShowEff* effect = this->table->checkEffect();
    ASSERT_NE(effect, nullptr);
    effect->ShowOff(CT_ShowEff::kCheck, 441, 136, 1.0f, 1.0f, 0, 0, 0);
    ASSERT_EQ(effect->getChildrenCount(), 1u);
    auto* picture = dynamic_cast<platform::Picture*>(effect->getChildren().front());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getImageName(), "co/chieutuong.png");
    EXPECT_FLOAT_EQ(picture->getScaleX(), 0.35f);
    const struct {
        double at;
        float low, high;
    } steps[] = {
        {0.5, 0.45f, 0.55f},   // growing
        {1.05, 0.64f, 0.65f},  // grown
        {1.9, 0.65f, 0.65f},   // held
        {2.1, 0.0f, 0.0f},     // gone at once
    };
    double now = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(s.at);
        this->host.advance(s.at - now);
        now = s.at;
        EXPECT_GE(picture->getScaleX(), s.low);
        EXPECT_LE(picture->getScaleX(), s.high);
    }
    effect->ShowOff(CT_ShowEff::kCheck, 441, 136, 1.0f, 1.0f, 0, 0, 0);
    effect->ShowOff(2, 441, 136, 1.0f, 1.0f, 0, 0, 0);
    EXPECT_EQ(effect->getChildrenCount(), 0u);
}
