/*
 * Checks the move hints shown over a chess table: which cells they cover, which one a touch finds,
 * and how they hide, spin and are released. Tests place pieces with arrange, give the cells their
 * screen points with layOut, and then let showMoves turn the board's move list into hints. Plain
 * hints mark empty cells and capture hints mark pieces to take; the two kinds come from separate
 * fixed sets that are reused for each selection. Most tests run on both board models.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

#include "games/chess/ChessBoardModel.h"
#include "games/chess/ChessHintPool.h"
#include "games/chess/SuggestSprite.h"
#include "platform/testing/TestHost.h"
#include "tests/games/chess/ChessBoardTesting.h"
#include "tests/games/chess/ChessSceneTesting.h"

using namespace chess_scene;
using chess_testing::arrange;
using chess_testing::Cell;
using chess_testing::Cells;
using platform::testing::TestHost;

namespace {

// Members are destroyed in reverse order of declaration, so the host outlives the pool and the
// hints placed on its screen.
template <class Board>
class HintPool : public ::testing::Test {
protected:
    // The images are registered before build, which creates the sprites that use them. Their size
    // of 60 by 60 matters later, where the overlap test depends on it.
    void SetUp() override
    {
        addImage("suggest.png", 60, 60);
        addImage("suggest_eat.png", 60, 60);
        table = platform::ViewElement::create();
        host.runScreen(table);
        pool.build(table);
    }

    // The cells of the shown hints of one pool, each checked to stand on its cell's point.
    Cells shown(bool capture)
    {
        Cells out;
        const int n = capture ? ChessHintPool::kCaptureHints : ChessHintPool::kPlainHints;
        for (int i = 0; i < n; ++i) {
            SuggestSprite* hint = capture ? pool.captureHint(i) : pool.plainHint(i);
            if (!hint->isVisible())
                continue;
            // Looks up the cell the hint claims to stand for, then checks that it is really drawn
            // there. Positions are compared after cutting off the fraction, because the hints
            // stand on whole points.
            const Display* d = board->getDisplay(hint->getX(), hint->getY());
            EXPECT_EQ(hint->getPosition().x, std::trunc(d->x));
            EXPECT_EQ(hint->getPosition().y, std::trunc(d->y));
            out.emplace_back(hint->getX(), hint->getY());
        }
        return out;
    }

    platform::Point2 pointOf(int x, int y)
    {
        const Display* d = board->getDisplay(x, y);
        return {std::trunc(d->x), std::trunc(d->y)};
    }

    TestHost host;
    platform::ViewElement* table = nullptr;
    ChessHintPool pool;
    std::unique_ptr<Board> board = std::make_unique<Board>();
};

using Boards = ::testing::Types<CoTuongBoardModel, CoUpBoardModel>;
TYPED_TEST_SUITE(HintPool, Boards);

std::set<Cell> asSet(const Cells& cells) { return {cells.begin(), cells.end()}; }

// Degrees apart, either way round.
float turnBetween(float a, float b)
{
    // Compares angles on the circle, so 359 and 1 come out as 2 degrees apart: the remainder is
    // 358, and the shorter way round is 360 - 358. A full turn counts as no turn at all.
    const float d = std::fmod(std::fabs(a - b), 360.0f);
    return std::min(d, 360.0f - d);
}

}  // namespace

TYPED_TEST(HintPool, AHorseWithEightTargetsToTakeShowsAllEight)
{
    // The light horse in the middle, a dark piece on every cell it jumps to, every leg free.
    const Cells targets = {{3, 7}, {5, 7}, {3, 3}, {5, 3}, {2, 6}, {6, 6}, {2, 4}, {6, 4}};
    const int32_t dark[] = {701, 721, 741, 761, 781, 401, 481, 511};
    std::vector<chess_testing::Placed> placed = {{612, 4, 5}};
    for (size_t i = 0; i < targets.size(); ++i)
        placed.push_back({dark[i], targets[i].first, targets[i].second});
    // arrange comes first because it resets the board; layOut then sets the screen points that the
    // hints are placed on.
    arrange(*this->board, placed);
    layOut(*this->board);

    // Eight is the most a horse can reach, so this needs eight capture hints at once. With fewer,
    // some pieces could be taken but would show no hint to touch.
    EXPECT_EQ(this->pool.showMoves(*this->board, this->board->getPieceById(612)), 8);
    EXPECT_EQ(asSet(this->shown(true)), asSet(targets));
    EXPECT_TRUE(this->shown(false).empty());
    for (const Cell& c : targets) {
        SCOPED_TRACE(testing::Message() << c.first << "," << c.second);
        SuggestSprite* hit = this->pool.captureHintAt(this->pointOf(c.first, c.second));
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(Cell(hit->getX(), hit->getY()), c);
    }
}

TYPED_TEST(HintPool, PlainHintsFollowTheListAndCaptureHintsTheirOwnCount)
{
    // A chariot in the corner: its whole row and file, one of them ending on a piece to take.
    arrange(*this->board, {{402, 0, 0}, {721, 0, 6}});
    layOut(*this->board);
    auto* chariot = this->board->getPieceById(402);
    const std::vector<Display*> list = this->board->getAvailableMove(chariot);
    // Eight cells along the row plus (0, 1) to (0, 6) on the file, where the dark soldier ends the
    // line: 14.
    ASSERT_EQ(list.size(), 14u);

    EXPECT_EQ(this->pool.showMoves(*this->board, chariot), 14);
    EXPECT_EQ(this->shown(true), (Cells{{0, 6}}));
    // Plain hint i belongs to entry i of the move list. The entry for (0, 6) is shown by a capture
    // hint instead, so its plain hint stays hidden and leaves a gap, and the later ones do not
    // move up. Capture hints are filled from their own counter, starting at 0.
    for (size_t i = 0; i < list.size(); ++i) {
        SCOPED_TRACE(i);
        const Cell cell(list[i]->location.x, list[i]->location.y);
        SuggestSprite* plain = this->pool.plainHint(static_cast<int>(i));
        EXPECT_EQ(plain->isVisible(), cell != Cell(0, 6));
        if (plain->isVisible()) {
            EXPECT_EQ(Cell(plain->getX(), plain->getY()), cell);
        }
    }
    EXPECT_EQ(this->shown(false).size(), 13u);

    // The longest list there is: seventeen cells, every plain hint in use.
    arrange(*this->board, {{402, 0, 0}});
    layOut(*this->board);
    chariot = this->board->getPieceById(402);
    // With the board otherwise empty the chariot reaches 8 cells on its row and 9 on its file.
    // That equals the number of plain hints, so a smaller set would lose moves.
    EXPECT_EQ(this->pool.showMoves(*this->board, chariot), ChessHintPool::kPlainHints);
    EXPECT_EQ(this->shown(false).size(), 17u);
}

TYPED_TEST(HintPool, ClearingParksAndHidesEveryHintSoNoneTakesATouch)
{
    arrange(*this->board, {{612, 4, 5}, {701, 3, 7}});
    layOut(*this->board);
    this->pool.showMoves(*this->board, this->board->getPieceById(612));
    // Confirms that one capture hint and one plain hint can be touched first; otherwise the null
    // results after clearing would prove nothing.
    ASSERT_NE(this->pool.hintAt(this->pointOf(3, 7)), nullptr);
    ASSERT_NE(this->pool.hintAt(this->pointOf(5, 7)), nullptr);

    this->pool.removeSuggest();
    for (int i = 0; i < ChessHintPool::kPlainHints; ++i) {
        EXPECT_FALSE(this->pool.plainHint(i)->isVisible());
        EXPECT_EQ(this->pool.plainHint(i)->getPosition().x, ChessHintPool::kPlainParking.x);
    }
    for (int i = 0; i < ChessHintPool::kCaptureHints; ++i) {
        EXPECT_FALSE(this->pool.captureHint(i)->isVisible());
        EXPECT_EQ(this->pool.captureHint(i)->getPosition().y, ChessHintPool::kCaptureParking.y);
    }
    EXPECT_EQ(this->pool.hintAt(this->pointOf(3, 7)), nullptr);
    EXPECT_EQ(this->pool.hintAt(this->pointOf(5, 7)), nullptr);
    EXPECT_EQ(this->pool.hintAt(ChessHintPool::kPlainParking), nullptr) << "a parked hint is hidden";

    // Another selection replaces the hints rather than adding to them.
    this->pool.showMoves(*this->board, this->board->getPieceById(612));
    // The soldier on (3, 7) cannot reach (5, 7), so a hint still found there would be left over
    // from the horse.
    this->pool.showMoves(*this->board, this->board->getPieceById(701));
    EXPECT_EQ(this->pool.hintAt(this->pointOf(5, 7)), nullptr);
}

TYPED_TEST(HintPool, ACaptureHintIsFoundBeforeAnOverlappingPlainOne)
{
    // Cells 60 points apart and a spinning hint caught at 45°: the plain hint on (0, 1),
    // ninth in the chariot's list, reaches over the capture hint on (0, 2).
    arrange(*this->board, {{402, 0, 0}, {721, 0, 2}});
    layOut(*this->board);
    this->pool.showMoves(*this->board, this->board->getPieceById(402));
    // The list runs through the eight cells of the row first, so index 8 is the first cell on the
    // file, (0, 1).
    SuggestSprite* plain = this->pool.plainHint(8);
    ASSERT_EQ(Cell(plain->getX(), plain->getY()), Cell(0, 1));
    plain->setRotation(45.0f);
    // This point is 20 from the capture hint's centre and 40 from the plain one's. Upright, the
    // plain hint reaches 30 and would miss it; turned by 45 degrees its box reaches about 42 and
    // covers it. Both hints now claim the touch, and the capture has to win or the player would
    // move to the wrong cell.
    const platform::Point2 between = {this->pointOf(0, 2).x, this->pointOf(0, 2).y - 20.0f};
    ASSERT_TRUE(plain->getWorldBoundingBox().contains(between));
    SuggestSprite* hit = this->pool.hintAt(between);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(Cell(hit->getX(), hit->getY()), Cell(0, 2));
}

TYPED_TEST(HintPool, PlainHintsSpinAndCaptureHintsStandStill)
{
    // A turn takes 0.5 s, so 0.1 s is a fifth of it, or 72 degrees. The further 0.4 s completes
    // the circle.
    this->host.advance(0.1);
    for (int i = 0; i < ChessHintPool::kPlainHints; ++i)
        EXPECT_LT(turnBetween(this->pool.plainHint(i)->getRotation(), 72.0f), 0.01f) << i;
    this->host.advance(0.4);
    EXPECT_LT(turnBetween(this->pool.plainHint(0)->getRotation(), 0.0f), 0.01f) << "a whole turn in 0.5 s";
    for (int i = 0; i < ChessHintPool::kCaptureHints; ++i)
        EXPECT_EQ(this->pool.captureHint(i)->getRotation(), 0.0f) << i;
}

TEST(HintPoolBuild, OneSetOfHintsPerTableAndNothingBeforeIt)
{
    TestHost host;
    auto* table = platform::ViewElement::create();
    host.runScreen(table);
    ChessHintPool pool;
    CoTuongBoardModel board;
    board.initPositionBoard(0);

    // Not built yet: nothing to draw, nothing to hit, nothing breaks.
    pool.removeSuggest();
    // Before build there are no sprites, so showMoves reports 0 shown even though the chariot has
    // moves.
    EXPECT_EQ(pool.showMoves(board, board.getPieceById(402)), 0);
    EXPECT_EQ(pool.hintAt({0, 0}), nullptr);

    pool.build(table);
    // The repeated call must add nothing; a second set would double the count below and leave
    // hints that the pool no longer controls.
    pool.build(table);
    host.frame();
    const auto hints = childrenOfType<SuggestSprite>(table);
    EXPECT_EQ(hints.size(), static_cast<size_t>(ChessHintPool::kPlainHints + ChessHintPool::kCaptureHints));
    for (const SuggestSprite* hint : hints) {
        EXPECT_FALSE(hint->isVisible());
        EXPECT_EQ(hint->getZOrder(), ChessHintPool::kZOrder);
    }
    // Release takes the hints off the table while the table itself stays on screen, so the
    // children are counted again after a frame.
    pool.release();
    host.frame();
    EXPECT_TRUE(childrenOfType<SuggestSprite>(table).empty());
}
