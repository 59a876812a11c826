/*
 * Checks which cells a chess piece may move to, on the Cờ tướng and Cờ úp boards, by setting up
 * small positions and comparing target lists. Typed tests run one table of positions against both
 * boards, and a case may carry a second list where Cờ úp differs. Positions go in through
 * arrange() or initPositionBoard(), and targetsOf() reads the answer back by piece id. Other tests
 * cover one board each: face-down pieces for Cờ úp, and the edge soldiers of zone 2 for Cờ tướng.
 * Light starts at y = 0 with ids ending in 2, dark at y = 9 with ids ending in 1.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <optional>

#include "games/chess/ChessBoardModel.h"
#include "platform/base/ReleasePool.h"
#include "platform/store/TextureStore.h"
#include "tests/games/chess/ChessBoardTesting.h"

using namespace chess_testing;

namespace {

template <class Board>
class ChessMoveRules : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so a test starts on a board of its own and
    // may leave it changed or cleared.
    std::unique_ptr<Board> board = std::make_unique<Board>();
    static constexpr bool kCoUp = std::is_same_v<Board, CoUpBoardModel>;
};

using Twins = ::testing::Types<CoTuongBoardModel, CoUpBoardModel>;
TYPED_TEST_SUITE(ChessMoveRules, Twins);

// One position and the exact answer expected for one piece of it. A coUpTargets left at nullopt
// means that both boards agree, while an empty Cells there would mean that Cờ úp allows no move.
// The lists are compared in order, so a change in the order of the candidates fails a case even
// when the set of cells is the same.
struct TargetCase {
    const char* why;
    std::vector<Placed> pieces;
    int32_t mover;
    Cells targets;                      // in candidate order
    std::optional<Cells> coUpTargets = std::nullopt;  // where Cờ úp differs
    std::vector<int32_t> eatenInPlace = {};           // captured, but their cells still carry their ids
};

// The fixed coordinate comes first, here and in file(): row(2, {0, 6}) is (0, 2), (6, 2), while
// file(1, {0, 7}) is (1, 0), (1, 7). The given order is kept because it has to match the order of
// the answer.
Cells row(int y, std::initializer_list<int> xs)
{
    Cells out;
    for (int x : xs) out.emplace_back(x, y);
    return out;
}

Cells file(int x, std::initializer_list<int> ys)
{
    Cells out;
    for (int y : ys) out.emplace_back(x, y);
    return out;
}

// Taking a by value leaves the caller's list alone. The cells of b follow those of a, and the
// sliding pieces are expected to list their row before their file.
Cells join(Cells a, const Cells& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The general is judged by the position after its step. With 141 on (4, 9), taking the soldier on
// (4, 0) would open the file between the generals, so (4, 0) is missing from the list; with 721
// also on (4, 6) a piece remains between them and (4, 0) is allowed.
const std::vector<TargetCase>& targetCases()
{
    // Cannon example, 512 on (1, 2): along the row it slides to 0, 2 and 3, jumps the screen on
    // (4, 2) and takes the enemy on (6, 2). Up the file it slides to 3, jumps its own soldier on
    // (1, 4) and takes (1, 7). The enemy on (1, 9) stays out of reach, because (1, 7) would be a
    // second screen.
    static const std::vector<TargetCase> cases = {
        {"chariot in a corner of an empty row and file: 17 cells, never its own",
         {{402, 0, 0}}, 402,
         join(row(0, {1, 2, 3, 4, 5, 6, 7, 8}), file(0, {1, 2, 3, 4, 5, 6, 7, 8, 9}))},
        {"chariot stops before its own piece and on an enemy",
         {{402, 0, 0}, {702, 0, 3}, {611, 4, 0}}, 402,
         join(row(0, {1, 2, 3, 4}), file(0, {1, 2}))},
        {"cannon slides to empty cells and takes over exactly one screen",
         {{512, 1, 2}, {721, 4, 2}, {741, 6, 2}, {702, 1, 4}, {511, 1, 7}, {611, 1, 9}}, 512,
         join(row(2, {0, 2, 3, 6}), file(1, {0, 1, 3, 7}))},
        {"cannon cannot take over two screens",
         {{512, 1, 2}, {702, 1, 4}, {722, 1, 5}, {511, 1, 7}}, 512,
         join(row(2, {0, 2, 3, 4, 5, 6, 7, 8}), file(1, {0, 1, 3}))},
        {"a captured piece neither screens nor blocks, though its cell keeps its id",
         {{512, 1, 2}, {702, 1, 4}, {511, 1, 7}}, 512,
         join(row(2, {0, 2, 3, 4, 5, 6, 7, 8}), file(1, {0, 1, 3, 4, 5, 6})), std::nullopt, {702}},
        {"horse leg blocked by its own piece",
         {{612, 4, 4}, {702, 4, 5}}, 612,
         {{3, 2}, {2, 3}, {2, 5}, {6, 5}, {6, 3}, {5, 2}}},
        {"horse leg blocked by an enemy",
         {{612, 4, 4}, {701, 4, 5}}, 612,
         {{3, 2}, {2, 3}, {2, 5}, {6, 5}, {6, 3}, {5, 2}}},
        {"dark horse with a leg blocked sideways",
         {{611, 4, 4}, {721, 3, 4}}, 611,
         {{3, 2}, {3, 6}, {5, 6}, {6, 5}, {6, 3}, {5, 2}}},
        {"horse in a corner drops the candidates off the board",
         {{612, 0, 0}}, 612, {{1, 2}, {2, 1}}},
        {"horse with eight enemies to take",
         {{612, 4, 4}, {701, 3, 2}, {721, 2, 3}, {741, 2, 5}, {761, 3, 6},
          {781, 5, 6}, {511, 6, 5}, {571, 6, 3}, {321, 5, 2}}, 612,
         {{3, 2}, {2, 3}, {2, 5}, {3, 6}, {5, 6}, {6, 5}, {6, 3}, {5, 2}}},
        {"elephant eye blocked",
         {{322, 2, 0}, {232, 3, 1}}, 322, {{0, 2}}},
        {"light elephant at the river",
         {{322, 2, 4}}, 322, {{4, 2}, {0, 2}}, Cells{{4, 6}, {0, 6}, {4, 2}, {0, 2}}},
        {"dark elephant at the river",
         {{361, 6, 5}}, 361, {{8, 7}, {4, 7}}, Cells{{8, 7}, {4, 7}, {8, 3}, {4, 3}}},
        {"light advisor in the palace centre",
         {{232, 4, 1}}, 232, {{3, 0}, {5, 0}, {3, 2}, {5, 2}}, Cells{{5, 2}, {3, 2}, {5, 0}, {3, 0}}},
        {"dark advisor in its corner",
         {{231, 3, 9}}, 231, {{4, 8}}, Cells{{4, 8}, {2, 8}}},
        {"advisor out of the palace: only a face-up Cờ úp advisor roams",
         {{232, 0, 5}}, 232, {}, Cells{{1, 6}, {1, 4}}},
        {"generals may not face on an open file",
         {{142, 3, 0}, {141, 4, 9}}, 142, {{3, 1}}},
        {"a piece between lets the general onto the file",
         {{142, 3, 0}, {141, 4, 9}, {741, 4, 5}}, 142, {{4, 0}, {3, 1}}},
        {"general takes on the other general's file only with a piece left between",
         {{142, 3, 0}, {141, 4, 9}, {741, 4, 0}}, 142, {{3, 1}}},
        {"general takes on the other general's file with a piece left between",
         {{142, 3, 0}, {141, 4, 9}, {741, 4, 0}, {721, 4, 6}}, 142, {{4, 0}, {3, 1}}},
        {"dark general keeps to its palace",
         {{141, 3, 7}, {142, 5, 0}}, 141, {{4, 7}, {3, 8}}},
        {"general never steps onto its own piece",
         {{141, 4, 9}, {142, 4, 0}, {231, 4, 8}, {251, 5, 9}}, 141, {{3, 9}}},
        {"only the general is tested: the last piece between still leaves the file",
         {{142, 4, 0}, {141, 4, 9}, {402, 4, 4}}, 402,
         join(row(4, {0, 1, 2, 3, 5, 6, 7, 8}), file(4, {1, 2, 3, 5, 6, 7, 8, 9}))},
        {"dark soldier before the river goes forward only",
         {{741, 4, 5}}, 741, {{4, 4}}},
        {"dark soldier across the river also goes sideways",
         {{741, 4, 4}}, 741, {{3, 4}, {5, 4}, {4, 3}}},
        {"light soldier before the river goes forward only",
         {{742, 4, 3}}, 742, {{4, 4}}},
        {"light soldier across the river also goes sideways",
         {{742, 4, 6}}, 742, {{3, 6}, {5, 6}, {4, 7}}},
        {"soldier on the far row never steps back",
         {{741, 4, 0}}, 741, {{3, 0}, {5, 0}}},
        {"soldier on the edge across the river",
         {{701, 0, 4}}, 701, {{1, 4}, {0, 3}}},
        {"soldier blocked by its own piece ahead, takes an enemy beside",
         {{742, 4, 5}, {722, 4, 6}, {701, 3, 5}}, 742, {{3, 5}, {5, 5}}},
    };
    return cases;
}

}  // namespace

// The river runs between rows 4 and 5, which the soldier cases show from both sides: a dark
// soldier on (4, 5) has one target, on (4, 4) it has three, and on row 0 only the two sideways
// steps are left.
TYPED_TEST(ChessMoveRules, TargetsOfEveryKind)
{
    for (const TargetCase& c : targetCases()) {
        SCOPED_TRACE(c.why);
        arrange(*this->board, c.pieces);
        // Sets the flag alone and leaves the id in the cell. With 702 captured this way, the
        // cannon slides through (1, 4) up to (1, 6) and can't take the enemy on (1, 7), since no
        // screen stands before it.
        for (int32_t id : c.eatenInPlace)
            this->board->getPieceById(id)->eaten = true;
        // A separate list can be needed for order alone: the light advisor on (4, 1) reaches the
        // same four corners on both boards, but Cờ úp produces them in another sequence.
        const Cells& expected = this->kCoUp && c.coUpTargets ? *c.coUpTargets : c.targets;
        EXPECT_EQ(targetsOf(*this->board, c.mover), expected);
    }
}

// Cannon 512 on (1, 2) ends its row at (6, 2), before the other light cannon, and on its file
// jumps the enemy on (1, 7) to take the one on (1, 9).
TYPED_TEST(ChessMoveRules, StartPositionTargets)
{
    // A face-down Cờ úp piece moves as what started on its cell, so the opening is the same.
    const struct { int32_t id; Cells targets; } cases[] = {
        {401, {{0, 7}, {0, 8}}},
        {611, {{0, 7}, {2, 7}}},
        {512, join(row(2, {0, 2, 3, 4, 5, 6}), file(1, {1, 3, 4, 5, 6, 9}))},
        {742, {{4, 4}}},
        {322, {{4, 2}, {0, 2}}},
        {142, {{4, 1}}},
    };
    this->board->initPositionBoard(0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(targetsOf(*this->board, c.id), c.targets);
    }
    // Placed after the queries, so that a move search which upset the board while trying out steps
    // can be noticed here.
    expectInvariants(*this->board);
}

// A cell counts as occupied only when its id and the state of the piece agree. If 702 were seen on
// (0, 3), the chariot would have 8 + 2 = 10 targets; hidden, it has the full 8 + 9 = 17.
TYPED_TEST(ChessMoveRules, EmptinessMarkHidesAndStaleIdInventsNothing)
{
    auto& board = *this->board;
    arrange(board, {{402, 0, 0}, {702, 0, 3}});
    board.getCell(0, 3)->pieceId = -1;  // the mark hides the soldier from every rule
    EXPECT_EQ(board.getPieceAt(0, 3), nullptr);
    EXPECT_EQ(targetsOf(board, 402).size(), 17u);

    // The new position drops the mark set above. Piece 701 is not in it, so its id on (0, 5) must
    // not count; if it did, the chariot would stop there with 8 + 5 = 13 targets.
    arrange(board, {{402, 0, 0}});
    board.getCell(0, 5)->pieceId = 701;  // left behind by a piece long gone
    EXPECT_EQ(board.getPieceAt(0, 5), nullptr);
    EXPECT_EQ(targetsOf(board, 402).size(), 17u);
}

TYPED_TEST(ChessMoveRules, NothingForMissingOrCapturedPieces)
{
    auto& board = *this->board;
    EXPECT_TRUE(board.getAvailableMove(nullptr).empty());
    board.initPositionBoard(0);
    // Both boards hold a 401 on the same starting cell, so comparing ids or positions would accept
    // the wrong piece. The piece has to belong to the board that is asked.
    TypeParam other;
    other.initPositionBoard(0);
    EXPECT_TRUE(board.getAvailableMove(other.getPieceById(401)).empty()) << "a piece of another board";
    auto* chariot = board.getPieceById(402);
    chariot->eaten = true;
    EXPECT_TRUE(board.getAvailableMove(chariot).empty());
    // Comes last because it takes away the position that the earlier checks rely on. The pointer
    // fetched before it is then asked about once more.
    board.clear();
    EXPECT_TRUE(board.getAvailableMove(chariot).empty()) << "no board";
}

TYPED_TEST(ChessMoveRules, CellsOffTheBoardAnswerNone)
{
    auto& board = *this->board;
    board.initPositionBoard(0);
    // The table index of a cell is 51 + x + 16 * y. For (-3, -3) that gives 0 and for (12, 12) it
    // gives 255, both plausible indexes for a 16 by 16 table, so x and y have to be tested
    // themselves, at full 64-bit width, before an index is formed from them.
    const struct { int64_t x; int64_t y; } cells[] = {
        {-1, 0}, {9, 0}, {0, -1}, {0, 10}, {-3, -3}, {12, 12}, {13, 0},
        {16, -1},  // would wrap onto (0, 0) through the 16-wide table
        {int64_t{1} << 32, 0},  // would wrap onto (0, 0) as a 32-bit file
        {INT_MAX, 0}, {0, INT_MIN}, {INT64_MAX, INT64_MIN},
    };
    for (const auto& c : cells) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_FALSE(board.inBoard(c.x, c.y));
        EXPECT_EQ(board.getPieceAt(c.x, c.y), nullptr);
        EXPECT_EQ(board.getCell(c.x, c.y), nullptr);
        EXPECT_EQ(board.getDisplay(c.x, c.y), nullptr);
    }
    // The overload with one argument takes a table index. The last cell of the board is 51 + 8 +
    // 144 = 203, yet 51 + 9 = 60 lies between the first and last cell and is still off the board,
    // so a plain range test is not enough.
    EXPECT_FALSE(board.inBoard(int64_t{-1}));
    EXPECT_FALSE(board.inBoard(int64_t{256}));
    EXPECT_TRUE(board.inBoard(int64_t{51}));            // (0, 0)
    EXPECT_TRUE(board.inBoard(int64_t{51 + 8 + 16 * 9}));  // (8, 9)
    EXPECT_FALSE(board.inBoard(int64_t{51 + 9}));       // one file past
    EXPECT_NE(board.getPieceAt(0, 0), nullptr);
}

// From (3, 9) a face-up dark advisor also reaches (2, 8) on this board. Face down, which the false
// in Placed asks for, it has (4, 8) alone, and nothing when its own side holds that cell.
TEST(CoUpMoveRules, FaceDownAdvisorHasOnlyItsPalaceCentre)
{
    const struct { const char* why; std::vector<Placed> pieces; int32_t mover; Cells targets; } cases[] = {
        {"dark, centre empty", {{231, 3, 9, false}}, 231, {{4, 8}}},
        {"light, centre empty", {{252, 5, 0, false}}, 252, {{4, 1}}},
        {"centre held by its own side", {{231, 3, 9, false}, {701, 4, 8, false}}, 231, {}},
        {"centre held by an enemy", {{231, 3, 9, false}, {702, 4, 8}}, 231, {{4, 8}}},
        {"face-down piece on (0, 9) moves as a chariot", {{401, 0, 9, false}}, 401,
         join(row(9, {1, 2, 3, 4, 5, 6, 7, 8}), file(0, {0, 1, 2, 3, 4, 5, 6, 7, 8}))},
    };
    auto board = std::make_unique<CoUpBoardModel>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        arrange(*board, c.pieces);
        EXPECT_EQ(targetsOf(*board, c.mover), c.targets);
    }
}

// On the Cờ tướng board zone 2 would start 701 on (0, 5) and hold it there. Here it starts on (0,
// 6) and is free to step.
TEST(CoUpMoveRules, NoVipSoldiersInAnyZone)
{
    auto board = std::make_unique<CoUpBoardModel>();
    board->initPositionBoard(2);
    EXPECT_NE(board->getPieceAt(0, 6), nullptr);
    EXPECT_EQ(board->getPieceAt(0, 5), nullptr);
    EXPECT_EQ(targetsOf(*board, 701), Cells({{0, 5}}));
}

// --- the Vip zone's edge soldiers

namespace {

class VipSoldiers : public ::testing::Test {
protected:
    // This fixture has no TestHost to run frames, so the pool is drained by hand. GoogleTest calls
    // TearDown before it destroys the fixture, so the board still exists at that moment.
    void TearDown() override { platform::ReleasePool::instance().drain(); }
    // Looks for one cell and ignores order and other targets, for checks on a single capture or
    // step.
    bool reaches(int32_t id, int x, int y)
    {
        const Cells targets = targetsOf(*board, id);
        return std::find(targets.begin(), targets.end(), Cell{x, y}) != targets.end();
    }
    std::unique_ptr<CoTuongBoardModel> board = std::make_unique<CoTuongBoardModel>();
};

}  // namespace

TEST_F(VipSoldiers, StartForwardOnlyInZoneTwo)
{
    const struct { int32_t id; Cell normal; Cell vip; } cases[] = {
        {701, {0, 6}, {0, 5}}, {781, {8, 6}, {8, 5}}, {702, {0, 3}, {0, 4}}, {782, {8, 3}, {8, 4}},
        {721, {2, 6}, {2, 6}},
    };
    // One board goes through the zones in turn, so a soldier left forward by zone 2 would show up
    // in zone 3.
    for (int zone : {0, 1, 2, 3}) {
        board->initPositionBoard(zone);
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << "zone " << zone << " id " << c.id);
            const Cell at = zone == 2 ? c.vip : c.normal;
            EXPECT_EQ(board->getPieceAt(at.first, at.second), board->getPieceById(c.id));
        }
        expectInvariants(*board);
    }
}

// Being held and being shielded are separate rules. Soldiers on both edge files can't move while
// bound, but horse 612 is refused the capture on (0, 5) while horse 672 may take its counterpart
// on (8, 5).
TEST_F(VipSoldiers, BoundEdgeSoldiersStandStillAndOnlyTheFileZeroPairIsShielded)
{
    board->initPositionBoard(2);
    for (int32_t id : {701, 702, 781, 782}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(targetsOf(*board, id).empty());
    }
    EXPECT_EQ(targetsOf(*board, 721), Cells({{2, 5}}));

    // The attackers reach (0, 5) in different ways: 612 jumps from (1, 3), 402 slides up the file
    // from (0, 1), and 742, already across the river, steps sideways from (1, 5).
    arrange(*board, {{701, 0, 5}, {781, 8, 5}, {612, 1, 3}, {672, 7, 3}, {402, 0, 1}, {742, 1, 5}}, 2);
    EXPECT_FALSE(reaches(612, 0, 5)) << "horse on 701";
    EXPECT_FALSE(reaches(402, 0, 5)) << "chariot on 701";
    EXPECT_FALSE(reaches(742, 0, 5)) << "soldier on 701";
    EXPECT_TRUE(reaches(672, 8, 5)) << "horse on 781";
    EXPECT_TRUE(reaches(402, 0, 4)) << "the special cell itself is not barred";

    // A first argument of true frees the soldiers, which lifts the hold and the shield together.
    board->setStatusSoliderBound(true, false, true);
    EXPECT_TRUE(reaches(612, 0, 5));
    EXPECT_TRUE(reaches(402, 0, 5));
    EXPECT_TRUE(reaches(742, 0, 5));
    EXPECT_EQ(targetsOf(*board, 701), Cells({{0, 4}}));
}

// The hold goes by cell and colour and not by id: 721 starts on file 2, yet it is held once it
// stands on (8, 5).
TEST_F(VipSoldiers, AnotherPieceOnASpecialCellIsNotHeld)
{
    // Only a light piece on row 4 or a dark piece on row 5 of the edge files is held, and
    // the move test is asked of soldiers alone.
    arrange(*board, {{742, 0, 5}, {401, 8, 4}, {721, 8, 5}}, 2);
    EXPECT_EQ(targetsOf(*board, 742), Cells({{1, 5}, {0, 6}}));
    EXPECT_FALSE(targetsOf(*board, 401).empty());
    EXPECT_TRUE(targetsOf(*board, 721).empty());
}

TEST_F(VipSoldiers, OutsideZoneTwoEveryTestPasses)
{
    arrange(*board, {{701, 0, 5}, {702, 0, 4}, {612, 1, 3}}, 1);
    EXPECT_EQ(targetsOf(*board, 701), Cells({{0, 4}}));  // takes the enemy ahead
    EXPECT_TRUE(reaches(612, 0, 5));
}

// The chariot that counts is 402 for the owner and 401 for the other player. Losing 482 changes
// nothing, and for a spectator the bind goes through whatever is lost.
TEST_F(VipSoldiers, BindingIsSkippedOnceTheLocalFileZeroChariotIsGone)
{
    const struct {
        const char* why;
        bool spectator;
        bool owner;
        int32_t eaten;  // 0 none
        bool freeAfter;
    } cases[] = {
        {"owner, chariots whole", false, true, 0, false},
        {"owner lost 402", false, true, 402, true},
        {"owner, the opponent lost 401", false, true, 401, false},
        {"other player lost 401", false, false, 401, true},
        {"other player, the owner lost 402", false, false, 402, false},
        {"owner lost the file-8 chariot", false, true, 482, false},
        {"spectator binds whatever is lost", true, false, 402, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        board->initPositionBoard(2);
        // Zone 2 starts bound, so the soldiers are freed first. A bind that goes through then
        // turns soldiersFree() to false, and a skipped one leaves it true; without this step the
        // two could not be told apart.
        board->setStatusSoliderBound(true, c.spectator, c.owner);
        if (c.eaten)
            board->getPieceById(c.eaten)->eaten = true;
        board->setStatusSoliderBound(false, c.spectator, c.owner);
        EXPECT_EQ(board->soldiersFree(), c.freeAfter);
        board->setStatusSoliderBound(true, c.spectator, c.owner);
        EXPECT_TRUE(board->soldiersFree()) << "freeing is never skipped";
    }
}

TEST_F(VipSoldiers, SpritesOnTheSpecialCellsDimWhileBound)
{
    for (int zone : {2, 1}) {
        SCOPED_TRACE(zone);
        // Chariot 402 is on the board because a bind by the owner is skipped once that piece is
        // captured. Soldier 721 stands off the edge files and has to keep full opacity.
        arrange(*board, {{701, 0, 5}, {702, 0, 4}, {781, 8, 5}, {782, 8, 4}, {721, 2, 6}, {402, 0, 0}}, zone);
        platform::TextureStore::instance().addImage("vip_piece.png", platform::DecodedImage{1, 1, {0, 0, 0, 255}});
        for (int32_t id : {701, 702, 781, 782, 721})
            board->getPieceById(id)->sprite = SpritePiece::create("vip_piece.png", 0);
        const uint8_t bound = zone == 2 ? 122 : 255;  // elsewhere those are ordinary pieces
        // The sprites must exist by now, since binding sets the opacity on the sprites of the
        // pieces. The file 8 pair dims too, although it is not shielded from capture.
        board->setStatusSoliderBound(false, false, true);
        for (int32_t id : {701, 702, 781, 782})
            EXPECT_EQ(board->getPieceById(id)->sprite->getOpacity(), bound) << id;
        EXPECT_EQ(board->getPieceById(721)->sprite->getOpacity(), 255);
        board->setStatusSoliderBound(true, false, true);
        for (int32_t id : {701, 702, 781, 782})
            EXPECT_EQ(board->getPieceById(id)->sprite->getOpacity(), 255) << id;
    }
}
