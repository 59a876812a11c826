/*
 * Drives CoTuongBoardModel and CoUpBoardModel through start positions, snapshots, reveals, moves
 * and take-backs, and checks what each leaves behind. Typed tests run one body on both boards,
 * branching where only the second turns pieces up; plain tests cover what belongs to one board. A
 * board holds nothing until initPositionBoard or beginSnapshot is called, and either call also
 * starts a new history. Many cases copy the board with stateOf before a call and compare
 * afterwards, so a refused call has to leave each slot and cell mark as it was. expectInvariants
 * then checks that pieces, cells and move hints still agree.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "games/chess/ChessBoardModel.h"
#include "games/chess/ChessConst.h"
#include "tests/games/chess/ChessBoardTesting.h"

using namespace chess_testing;

namespace {

// GoogleTest builds a new fixture for each test, so a test starts with an unfilled board and an
// empty history, and has to set up its own position.
template <class Board>
class ChessBoard : public ::testing::Test {
protected:
    std::unique_ptr<Board> board = std::make_unique<Board>();
    // Known at compile time so that tests can use it in `if constexpr`: inside a template the
    // untaken branch is dropped, which lets a test name `open` without needing it on the other
    // board's pieces.
    static constexpr bool kCoUp = std::is_same_v<Board, CoUpBoardModel>;
};

using Twins = ::testing::Types<CoTuongBoardModel, CoUpBoardModel>;
TYPED_TEST_SUITE(ChessBoard, Twins);

}  // namespace

TYPED_TEST(ChessBoard, StartPositionPutsThePiecesInBoardOrder)
{
    auto& board = *this->board;
    EXPECT_FALSE(board.hasBoard());
    EXPECT_EQ(board.getPieceById(141), nullptr) << "no board yet";
    board.initPositionBoard(0);
    ASSERT_TRUE(board.hasBoard());
    const auto& ids = ChessConst::boardOrder();
    // Slots follow the order of boardOrder: 0 to 15 are dark and 16 to 31 light, so `s >= 16` is
    // also the expected colour, with true meaning light. The type set here is the id rounded down
    // to the hundred: 572 gives 500, and the general 141 gives 100.
    for (int s = 0; s < 32; ++s) {
        auto* piece = board.pieceAtSlot(s);
        ASSERT_NE(piece, nullptr);
        SCOPED_TRACE(piece->id);
        EXPECT_EQ(piece->id, ids[static_cast<size_t>(s)]);
        EXPECT_EQ(piece->color, s >= 16);
        EXPECT_EQ(piece->type, piece->id / 100 * 100);
        EXPECT_FALSE(piece->eaten);
        if constexpr (TestFixture::kCoUp) {
            EXPECT_EQ(piece->open, piece->id == 141 || piece->id == 142) << "only the generals start up";
        }
        const Location start = ChessConst::startCell(piece->id, false);
        EXPECT_TRUE(board.getLocationOfPiece(piece)->equals(&start));
        EXPECT_EQ(board.getPieceAt(&start), piece);
        EXPECT_EQ(board.getDisplayByLocation(&start), piece->display);
    }
    int empty = 0;
    // Nine files by ten rows make 90 cells; 32 hold a piece, which leaves 58 with the empty mark
    // of -1.
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 10; ++y)
            empty += board.getCell(x, y)->pieceId == -1 ? 1 : 0;
    EXPECT_EQ(empty, 58);
    EXPECT_EQ(board.pieceAtSlot(-1), nullptr);
    EXPECT_EQ(board.pieceAtSlot(32), nullptr);
    expectInvariants(board);
}

TYPED_TEST(ChessBoard, ClearLeavesNoBoard)
{
    auto& board = *this->board;
    board.initPositionBoard(0);
    auto* chariot = board.getPieceById(402);
    // A move comes first so that clear has something to wipe: one history record and a piece on
    // (0, 1). Without it, the checks on that cell and on historySize would pass even if clear
    // forgot them.
    ASSERT_TRUE(board.movePiece(chariot, 0, 1));
    board.clear();
    EXPECT_FALSE(board.hasBoard());
    EXPECT_EQ(board.getPieceById(402), nullptr);
    EXPECT_EQ(board.getPieceAt(0, 1), nullptr);
    EXPECT_EQ(board.getCell(0, 1), nullptr);
    EXPECT_EQ(board.getDisplay(0, 1), nullptr);
    EXPECT_EQ(board.historySize(), 0u);
    EXPECT_FALSE(board.takeBack());
    EXPECT_FALSE(board.placeSnapshotPiece(402, 0, 0, true));
}

// --- snapshot of a running game

TYPED_TEST(ChessBoard, SnapshotPlacesOnlyWholeElements)
{
    // The rows run in order on one board, so later ones lean on earlier ones: (0, 0) counts as
    // taken because 402 went there first, and 612 can still be placed at the end because its
    // earlier refusals used nothing up. The cell (16, -1) shows why each coordinate needs its own
    // range check: a flat index of x + 9 * y would be 7, which looks like a real cell. The two
    // flags differ just for the repeated id.
    const struct {
        const char* why;
        int32_t id;
        int64_t x;
        int64_t y;
        bool placed;
        bool placedCoUp;
    } elements[] = {
        {"known id on a free cell", 402, 0, 0, true, true},
        {"the same id again: Cờ úp may hold a revealed twin", 402, 1, 1, false, true},
        {"unknown id", 999, 2, 0, false, false},
        {"missing id read as 0", 0, 2, 0, false, false},
        {"file past the board", 612, 9, 0, false, false},
        {"file before the board", 612, -1, 0, false, false},
        {"row past the board", 612, 0, 10, false, false},
        {"huge cell", 612, INT_MAX, INT_MIN, false, false},
        {"wrapping cell", 612, 16, -1, false, false},
        {"cell already taken", 612, 0, 0, false, false},
        {"known id on another free cell", 612, 1, 0, true, true},
        {"dark general", 141, 4, 9, true, true},
    };
    auto& board = *this->board;
    board.beginSnapshot(0);
    for (const auto& e : elements) {
        SCOPED_TRACE(e.why);
        const auto before = stateOf(board);
        const bool expected = this->kCoUp ? e.placedCoUp : e.placed;
        EXPECT_EQ(board.placeSnapshotPiece(e.id, e.x, e.y, true), expected);
        // A refused element must leave no half-placed piece: no slot filled, no cell marked, no
        // captured flag changed.
        if (!expected) {
            EXPECT_EQ(stateOf(board), before);
        }
    }
    EXPECT_EQ(board.getPieceAt(0, 0)->id, 402);
    EXPECT_EQ(board.getPieceAt(1, 0)->id, 612);
    EXPECT_EQ(board.getPieceAt(4, 9)->id, 141);
    EXPECT_EQ(board.getPieceAt(2, 0), nullptr);
    expectInvariants(board);
}

// Here all 32 pieces exist from the start of a snapshot and count as captured until listed.
// Placing one brings it back on the given cell, which need not be its start cell: 401 belongs on
// (0, 9) but stands on (0, 5), and (0, 9) stays empty.
TEST(CoTuongSnapshot, UnlistedPiecesAreCapturedAndTheirCellsEmpty)
{
    auto board = std::make_unique<CoTuongBoardModel>();
    board->beginSnapshot(0);
    ASSERT_TRUE(board->placeSnapshotPiece(401, 0, 5, false));  // the face-up flag means nothing here
    ASSERT_TRUE(board->placeSnapshotPiece(142, 4, 1, false));
    ASSERT_TRUE(board->placeSnapshotPiece(141, 3, 9, false));
    EXPECT_EQ(board->getPieceAt(0, 9), nullptr);
    EXPECT_EQ(board->getCell(0, 9)->pieceId, -1);
    EXPECT_EQ(board->getPieceAt(0, 5), board->getPieceById(401));
    int uncaptured = 0;
    for (int s = 0; s < 32; ++s)
        uncaptured += board->pieceAtSlot(s)->eaten ? 0 : 1;
    EXPECT_EQ(uncaptured, 3);
    EXPECT_EQ(board->getPieceById(481)->display, board->getDisplay(8, 9)) << "captured on its start cell";
    EXPECT_EQ(board->getPieceById(142)->type, 100);
    // From (4, 1) the light general has four single steps. Stepping to (3, 1) would put it on file
    // 3 with nothing between it and the dark general on (3, 9), so that step is dropped and three
    // remain.
    EXPECT_EQ(targetsOf(*board, 142), Cells({{5, 1}, {4, 2}, {4, 0}})) << "(3, 1) faces the dark general";
}

// Unlike the other board, this one creates a piece for each accepted element and gives it the next
// slot. The refused 999 uses no slot, so 232 lands in slot 1 and 142 in slot 2. A slot number from
// a snapshot therefore says nothing about the id or colour, unlike after initPositionBoard.
TEST(CoUpSnapshot, PiecesAreBuiltInListedOrder)
{
    auto board = std::make_unique<CoUpBoardModel>();
    board->beginSnapshot(0);
    ASSERT_TRUE(board->placeSnapshotPiece(401, 0, 9, false));
    EXPECT_FALSE(board->placeSnapshotPiece(999, 1, 9, true));
    ASSERT_TRUE(board->placeSnapshotPiece(232, 6, 5, true));
    ASSERT_TRUE(board->placeSnapshotPiece(142, 4, 0, false));
    auto* first = board->pieceAtSlot(0);
    auto* second = board->pieceAtSlot(1);
    auto* general = board->pieceAtSlot(2);
    ASSERT_TRUE(first && second && general);
    EXPECT_EQ(board->pieceAtSlot(3), nullptr) << "the rest of the slots stay empty";
    EXPECT_EQ(first->id, 401);
    EXPECT_FALSE(first->color) << "odd id: dark";
    EXPECT_FALSE(first->open);
    EXPECT_EQ(first->type, 400);
    EXPECT_TRUE(second->color);
    EXPECT_TRUE(second->open);
    // A face-up advisor is not held to the palace: from (6, 5) all four diagonal neighbours are
    // open to it.
    EXPECT_EQ(targetsOf(*board, 232), Cells({{7, 6}, {5, 6}, {7, 4}, {5, 4}}));
    EXPECT_TRUE(general->open) << "a general is up whatever the list says";
    EXPECT_EQ(general->type, 700) << "typed through the type table, as an onlooker's board is";
    EXPECT_EQ(board->getPieceById(481), nullptr);
    expectInvariants(*board);

    // Starting another snapshot drops the three pieces placed above. The loop then offers the same
    // id on 90 different cells; repeats are allowed here and no cell is taken twice, so the limit
    // of 32 is the one thing that can refuse a piece.
    board->beginSnapshot(0);
    int placed = 0;
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 10; ++y)
            placed += board->placeSnapshotPiece(701, x, y, false) ? 1 : 0;
    EXPECT_EQ(placed, 32) << "never more than 32 pieces";
}

// --- face-down pieces

TEST(CoUpReveal, SwapPieceTurnsAFaceDownPieceUp)
{
    auto board = std::make_unique<CoUpBoardModel>();
    board->initPositionBoard(0);
    auto* piece = board->getPieceById(401);
    // Turning a piece up replaces its id and type and rewrites the mark of the cell it stands on.
    // The three must change together, because a standing piece's id has to equal its cell's mark.
    board->swapPiece(piece, 231);
    EXPECT_TRUE(piece->open);
    EXPECT_EQ(piece->id, 231);
    EXPECT_EQ(piece->type, 200);
    EXPECT_EQ(board->getCell(0, 9)->pieceId, 231);
    // From the corner (0, 9) just one diagonal neighbour, (1, 8), is on the board.
    EXPECT_EQ(cellsOf(board->getAvailableMove(piece)), Cells({{1, 8}})) << "a face-up advisor roams";
    // Two pieces now carry 231. The lookup returns the one in slot 1, still face down on (3, 9),
    // before the revealed one in slot 5. Face down it keeps to the palace, so (2, 8) is left out
    // and (4, 8) remains.
    EXPECT_EQ(targetsOf(*board, 231), Cells({{4, 8}})) << "the advisor still face down on (3, 9)";

    board->swapPiece(piece, 481);
    EXPECT_EQ(piece->id, 231) << "already up";
    board->swapPiece(nullptr, 481);

    auto* horse = board->getPieceById(611);
    // An id outside the known set is ignored and the piece stays face down under its old id, so a
    // bad value cannot leave a piece that has no valid type.
    for (int32_t strange : {0, 999, 143, -401}) {
        board->swapPiece(horse, strange);
        EXPECT_FALSE(horse->open) << strange;
        EXPECT_EQ(horse->id, 611) << strange;
    }

    // A captured piece turned up at the end keeps its capturer's mark on the cell.
    auto* cannon = board->getPieceById(512);
    // The cannon turns up as 572 while taking the horse 611 on (1, 9). The captured piece keeps
    // its display on that cell, so a later reveal must check the captured flag before writing the
    // mark; otherwise 671 would overwrite 572 and the cannon could no longer be found there.
    ASSERT_TRUE(board->movePiece(cannon, 1, 9, 572));
    auto* taken = board->pieceAtSlot(board->lastMove()->capturedSlot);
    ASSERT_TRUE(taken->eaten);
    board->swapPiece(taken, 671);
    EXPECT_EQ(taken->id, 671);
    EXPECT_EQ(board->getCell(1, 9)->pieceId, 572);
    expectInvariants(*board);
}

TEST(CoUpReveal, LookupByFaceTellsTwinsApart)
{
    auto board = std::make_unique<CoUpBoardModel>();
    board->initPositionBoard(0);
    auto* fromChariotCell = board->getPieceById(401);
    auto* stillDown = board->getPieceById(481);
    // The piece dealt as 401 is revealed as 481 while the original 481 is still face down, so one
    // id names two pieces. The two-argument lookup separates them by whether they are open; the
    // one-argument form returns the first in slot order, 5 before 6. Nobody carries 401 any more.
    ASSERT_TRUE(board->movePiece(fromChariotCell, 0, 8, 481));
    EXPECT_EQ(board->getPieceById(481), fromChariotCell) << "the first in board order";
    EXPECT_EQ(board->getPieceById(481, true), fromChariotCell);
    EXPECT_EQ(board->getPieceById(481, false), stillDown);
    EXPECT_EQ(board->getPieceById(401, false), nullptr);
    EXPECT_EQ(board->getPieceById(141, true)->id, 141);
    EXPECT_EQ(CoUpBoardModel::swapPieceSprite(481), "dark_chariot.png");
    EXPECT_EQ(CoUpBoardModel::swapPieceSprite(142), "light_general.png");
    EXPECT_EQ(CoUpBoardModel::swapPieceSprite(483), "");
}

// --- echoed moves and take-backs

TYPED_TEST(ChessBoard, MoveRefusesWhatIsNotOnTheBoard)
{
    auto& board = *this->board;
    board.initPositionBoard(0);
    // Same ids and same layout on a second board, so its 402 differs from this board's 402 by
    // address alone. movePiece has to check that the piece is one of its own, not just that the id
    // is known.
    TypeParam other;
    other.initPositionBoard(0);
    auto* chariot = board.getPieceById(402);
    auto* gone = board.getPieceById(612);
    // Captures the horse by hand. Both halves are needed to keep the position consistent: the
    // piece's flag and the mark of the cell it stood on.
    gone->eaten = true;
    board.getCell(1, 0)->pieceId = -1;
    const struct { const char* why; typename TypeParam::Piece* piece; int64_t x; int64_t y; } cases[] = {
        {"no piece", nullptr, 0, 1},
        {"a piece of another board", other.getPieceById(402), 0, 1},
        {"a captured piece", gone, 1, 2},
        {"file past the board", chariot, 9, 0},
        {"row before the board", chariot, 0, -1},
        {"huge cell", chariot, INT64_MAX, 0},
        {"wrapping cell", chariot, 16, -1},
        {"its own cell", chariot, 0, 0},
    };
    // Taken after the manual capture, since that is the state each refused move must preserve. The
    // history must stay empty too, or a take-back would undo a move that never happened.
    const auto before = stateOf(board);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_FALSE(board.movePiece(c.piece, c.x, c.y));
        EXPECT_EQ(stateOf(board), before);
        EXPECT_EQ(board.historySize(), 0u);
    }
}

TYPED_TEST(ChessBoard, CaptureAndTakeBackRestoreTheBoardExactly)
{
    auto& board = *this->board;
    board.initPositionBoard(0);
    const auto start = stateOf(board);
    auto* cannon = board.getPieceById(512);
    // The same call serves both boards. With Cờ úp the fourth argument becomes the cannon's new
    // face and is kept in the record; with Cờ tướng it is ignored and the record says 0.
    const auto record = board.movePiece(cannon, 1, 9, 572);  // over the dark cannon onto the horse
    ASSERT_TRUE(record);
    EXPECT_EQ(record->from.x, 1);
    EXPECT_EQ(record->from.y, 2);
    EXPECT_EQ(record->capturedId, 611);
    EXPECT_EQ(board.getCell(1, 2)->pieceId, -1);
    EXPECT_EQ(board.getPieceAt(1, 9), cannon);
    // Capturing flags the piece but leaves it in its slot, which is what allows a take-back to
    // restore it.
    EXPECT_TRUE(board.getPieceById(611)->eaten);
    if constexpr (TestFixture::kCoUp) {
        EXPECT_EQ(cannon->id, 572) << "turned up as the server said";
        EXPECT_EQ(board.getCell(1, 9)->pieceId, 572);
        EXPECT_EQ(record->revealedId, 572);
    } else {
        EXPECT_EQ(cannon->id, 512) << "nothing to reveal";
        EXPECT_EQ(record->revealedId, 0);
    }
    expectInvariants(board);

    // A second reference point: after one more move and one take-back the board must equal this
    // state, which shows that a take-back undoes the newest record and no more. The next take-back
    // then has to return to the start.
    const auto afterFirst = stateOf(board);
    auto* horse = board.getPieceById(671);
    ASSERT_TRUE(board.movePiece(horse, 6, 7));
    ASSERT_TRUE(board.takeBack());
    EXPECT_EQ(stateOf(board), afterFirst);
    const auto undone = board.takeBack();
    ASSERT_TRUE(undone) << "a second take-back goes one move further";
    EXPECT_EQ(undone->capturedId, 611);
    EXPECT_EQ(stateOf(board), start);
    EXPECT_FALSE(board.takeBack());
    expectInvariants(board);
}

TYPED_TEST(ChessBoard, TakeBackAfterTheBoardMovedOnItsOwnChangesNothing)
{
    auto& board = *this->board;
    board.initPositionBoard(0);
    auto* chariot = board.getPieceById(402);
    ASSERT_TRUE(board.movePiece(chariot, 0, 2));
    ASSERT_TRUE(board.movePiece(board.getPieceById(401), 0, 7));
    // The newest record says 401 moved from (0, 9) to (0, 7), but it no longer stands there.
    // takeBack refuses and drops both records, even the one for 402, because older records are
    // only valid on the board that the newer ones lead back to.
    board.getPieceById(401)->eaten = true;  // a later handler took it without a record
    board.getCell(0, 7)->pieceId = -1;
    const auto before = stateOf(board);
    EXPECT_FALSE(board.takeBack());
    EXPECT_EQ(stateOf(board), before);
    EXPECT_EQ(board.historySize(), 0u) << "older records no longer fit the board";

    board.initPositionBoard(0);
    ASSERT_TRUE(board.movePiece(board.getPieceById(402), 0, 1));
    board.beginSnapshot(0);
    EXPECT_EQ(board.historySize(), 0u) << "a new board starts without a past";
}

TYPED_TEST(ChessBoard, HistoryKeepsTheNewestMoves)
{
    auto& board = *this->board;
    board.initPositionBoard(0);
    auto* chariot = board.getPieceById(402);
    // Ten moves more than the history holds. Even steps go to row 2 and odd ones to row 1, so the
    // chariot changes cell each time and no move is refused for ending on its own cell.
    const size_t moves = TypeParam::kHistoryLimit + 10;
    for (size_t i = 0; i < moves; ++i)
        ASSERT_TRUE(board.movePiece(chariot, 0, i % 2 ? 1 : 2));
    EXPECT_EQ(board.historySize(), TypeParam::kHistoryLimit);
    size_t undone = 0;
    while (board.takeBack())
        ++undone;
    EXPECT_EQ(undone, TypeParam::kHistoryLimit);
    // The ten oldest records, 0 to 9, are gone, so undoing everything stops at the cell that move
    // 9 reached. Here lastKept is 9, which is odd, so the chariot ends on (0, 1) and not on its
    // start cell (0, 0).
    const size_t lastKept = moves - TypeParam::kHistoryLimit - 1;
    EXPECT_EQ(board.getPieceAt(0, lastKept % 2 ? 1 : 2), chariot);
    expectInvariants(board);
}

TEST(CoUpTakeBack, UndoesARevealAndBringsBackAFaceDownCapture)
{
    auto board = std::make_unique<CoUpBoardModel>();
    board->initPositionBoard(0);
    const auto start = stateOf(*board);
    auto* soldier = board->getPieceById(742);
    // The soldier turns up as an advisor, so its type goes from 700 to 200. The take-back has to
    // restore id, type and face together.
    ASSERT_TRUE(board->movePiece(soldier, 4, 4, 252));
    EXPECT_EQ(soldier->type, 200);
    auto* dark = board->getPieceById(741);
    // Two rows in one go is no soldier's step: movePiece carries out what it is told and leaves
    // the rules of movement to getAvailableMove.
    ASSERT_TRUE(board->movePiece(dark, 4, 4, 321));  // takes the revealed piece
    EXPECT_TRUE(soldier->eaten);
    auto* cannon = board->getPieceById(512);
    ASSERT_TRUE(board->movePiece(cannon, 1, 9, 362));  // takes the face-down horse
    // Being captured does not turn a piece up, and the lookup still finds captured pieces.
    EXPECT_FALSE(board->getPieceById(611, false)->open);
    EXPECT_TRUE(board->getPieceById(611, false)->eaten);

    // Undone newest first: the cannon gives back the horse, then 741 gives back the revealed
    // advisor, and last that advisor becomes the face-down soldier 742 again. The second step must
    // restore it as 252, or the third would start from the wrong piece.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(board->takeBack()) << i;
    EXPECT_EQ(stateOf(*board), start);
    EXPECT_FALSE(soldier->open);
    EXPECT_EQ(soldier->id, 742);
    EXPECT_EQ(soldier->type, 700);
    expectInvariants(*board);
}
