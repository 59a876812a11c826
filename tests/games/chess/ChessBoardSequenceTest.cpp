/*
 * Plays thousands of random moves and take-backs on each board model and compares it after each
 * step with a separate grid of slot numbers. newGame fills the grid and deals the hidden faces,
 * playOne moves a piece to one of its hinted cells, and takeOneBack undoes the latest move; run
 * picks between them. The grid is updated without asking the board, so an error in the board's own
 * records shows up as a difference. `saved` mirrors the board's history: a push for each move, a
 * pop for each take-back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <random>
#include <vector>

#include "games/chess/ChessBoardModel.h"
#include "games/chess/ChessConst.h"
#include "tests/games/chess/ChessBoardTesting.h"

using namespace chess_testing;

namespace {

// Plays random hinted moves as the server would echo them, with take-backs mixed in,
// and keeps its own plain grid of who stands where to hold the board to.
template <class Board>
class RandomGames : public ::testing::Test {
protected:
    static constexpr bool kCoUp = std::is_same_v<Board, CoUpBoardModel>;
    using Grid = std::array<std::array<int, 10>, 9>;  // slot per cell, −1 empty

    void newGame(int zone)
    {
        board->initPositionBoard(zone);
        for (auto& column : grid)
            column.fill(-1);
        for (int s = 0; s < 32; ++s) {
            const Location* at = board->getLocationOfPiece(board->pieceAtSlot(s));
            grid[static_cast<size_t>(at->x)][static_cast<size_t>(at->y)] = s;
        }
        // What each face-down piece really is, dealt the way the server deals it.
        for (int side = 0; side < 2; ++side) {
            // The first slot of each side, 0 and 16, holds the general, which starts face up and
            // is left out of the deal. The other fifteen faces are mixed within their own colour.
            std::vector<int32_t> ids;
            for (int s = side * 16 + 1; s < side * 16 + 16; ++s)
                ids.push_back(board->pieceAtSlot(s)->id);
            // A Fisher-Yates shuffle written out by hand: i runs from 15 down to 2 and swaps the
            // last open place with a random one below i. std::shuffle may order things differently
            // from one standard library to another, even with the same seed.
            for (size_t i = ids.size(); i > 1; --i)
                std::swap(ids[i - 1], ids[rng() % i]);
            for (int s = side * 16 + 1; s < side * 16 + 16; ++s)
                realIds[static_cast<size_t>(s)] = ids[static_cast<size_t>(s - side * 16 - 1)];
        }
        saved.clear();
        lightToMove = true;
    }

    void expectGridMatches()
    {
        for (int x = 0; x < 9; ++x)
            for (int y = 0; y < 10; ++y) {
                const int s = grid[static_cast<size_t>(x)][static_cast<size_t>(y)];
                ASSERT_EQ(board->getPieceAt(x, y), s < 0 ? nullptr : board->pieceAtSlot(s))
                    << x << "," << y;
            }
    }

    bool playOne()
    {
        std::vector<std::pair<typename Board::Piece*, std::vector<Display*>>> movable;
        for (int s = 0; s < 32; ++s) {
            auto* p = board->pieceAtSlot(s);
            if (p->eaten || p->color != lightToMove)
                continue;
            auto targets = board->getAvailableMove(p);
            if (!targets.empty())
                movable.emplace_back(p, std::move(targets));
        }
        // A game ends when the side to move has no hinted move or a general has been captured.
        // Returning false changes nothing on the board; run then starts a new game.
        if (movable.empty() || board->getPieceById(141)->eaten || board->getPieceById(142)->eaten)
            return false;
        auto& [piece, targets] = movable[rng() % movable.size()];
        const Display* target = targets[rng() % targets.size()];
        const int slot = board->slotOf(piece);
        int32_t reveal = 0;
        if constexpr (kCoUp)
            reveal = piece->open ? 0 : realIds[static_cast<size_t>(slot)];

        // Saved before the move, so that it holds exactly what the matching take-back must
        // restore.
        saved.push_back({stateOf(*board), grid});
        // Copied rather than referenced, because movePiece changes which display the piece points
        // to.
        const Location from = piece->display->location;
        const auto record = board->movePiece(piece, target->location.x, target->location.y, reveal);
        EXPECT_TRUE(record);
        // Read before the grid is overwritten below. An empty cell gives -1, which is also what
        // the record must say when nothing was captured.
        const int victim = grid[static_cast<size_t>(target->location.x)][static_cast<size_t>(target->location.y)];
        EXPECT_EQ(record->capturedSlot, victim);
        grid[static_cast<size_t>(from.x)][static_cast<size_t>(from.y)] = -1;
        grid[static_cast<size_t>(target->location.x)][static_cast<size_t>(target->location.y)] = slot;
        lightToMove = !lightToMove;
        return true;
    }

    void takeOneBack()
    {
        ASSERT_TRUE(board->takeBack());
        ASSERT_EQ(stateOf(*board), saved.back().state);
        grid = saved.back().grid;
        saved.pop_back();
        lightToMove = !lightToMove;
    }

    void run(int steps)
    {
        int games = 0;
        newGame(0);
        for (int step = 0; step < steps; ++step) {
            SCOPED_TRACE(testing::Message() << "game " << games << " step " << step);
            // About one step in six is a take-back, and none is tried at the start of a game, when
            // there is nothing to undo.
            if (!saved.empty() && rng() % 6 == 0) {
                takeOneBack();
            } else if (!playOne()) {
                ++games;
                newGame(games % 2 ? 2 : 0);
                continue;
            }
            expectGridMatches();
            expectInvariants(*board);
            // A failed ASSERT in a helper leaves just that helper, so the loop has to stop itself;
            // otherwise one mismatch would be reported again at each later step.
            if (HasFailure())
                return;
        }
        // Zones alternate between 0 and 2, so at least three finished games mean that both were
        // played. It also catches a run that gets stuck in one endless game.
        EXPECT_GT(games, 2);
    }

    struct Saved {
        BoardState state;
        Grid grid;
    };
    std::unique_ptr<Board> board = std::make_unique<Board>();
    // A fixed seed makes each run play the same games, so the game and step shown with a failure
    // can be reached again.
    std::mt19937 rng{20240519};
    Grid grid{};
    std::array<int32_t, 32> realIds{};
    std::vector<Saved> saved;
    bool lightToMove = true;
};

using Twins = ::testing::Types<CoTuongBoardModel, CoUpBoardModel>;
TYPED_TEST_SUITE(RandomGames, Twins);

}  // namespace

TYPED_TEST(RandomGames, BoardFollowsEveryMoveAndTakeBack)
{
    this->run(4000);
}
