// Hint lists for every piece of a position, over 100,000 random positions per table.
// A position is set up through the snapshot path the tables use for a running game.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <numeric>
#include <random>
#include <vector>

#include "games/chess/ChessBoardModel.h"
#include "games/chess/ChessConst.h"

namespace {

constexpr size_t kPositions = 100000;
constexpr uint8_t kCaptured = 0xFF;

struct RandomPosition {
    std::array<uint8_t, 32> cell;  // x·10 + y per piece in board order, kCaptured when taken
    uint32_t faceUp;               // one bit per piece, Cờ úp only
};

const std::vector<RandomPosition>& positions()
{
    static const std::vector<RandomPosition> all = [] {
        std::mt19937 rng(20240519);
        std::vector<RandomPosition> out(kPositions);
        std::array<uint8_t, 90> cells;
        std::iota(cells.begin(), cells.end(), uint8_t{0});
        for (RandomPosition& p : out) {
            std::shuffle(cells.begin(), cells.end(), rng);
            const unsigned keep = 8 + rng() % 25;  // 8 to 32 pieces still standing
            for (unsigned s = 0; s < 32; ++s)
                p.cell[s] = s < keep ? cells[s] : kCaptured;
            std::shuffle(p.cell.begin(), p.cell.end(), rng);
            p.faceUp = static_cast<uint32_t>(rng());
        }
        return out;
    }();
    return all;
}

template <class Board>
void setUp(Board& board, const RandomPosition& p)
{
    board.beginSnapshot(0);
    const auto& ids = ChessConst::boardOrder();
    for (unsigned s = 0; s < 32; ++s)
        if (p.cell[s] != kCaptured)
            board.placeSnapshotPiece(ids[s], p.cell[s] / 10, p.cell[s] % 10, (p.faceUp >> s) & 1u);
}

template <class Board>
void BM_SetUp(benchmark::State& state)
{
    auto board = std::make_unique<Board>();
    const auto& all = positions();
    size_t i = 0;
    for (auto _ : state) {
        setUp(*board, all[i]);
        benchmark::DoNotOptimize(board->pieceAtSlot(0));
        i = (i + 1) % all.size();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

template <class Board>
void BM_TargetsOfEveryPiece(benchmark::State& state)
{
    auto board = std::make_unique<Board>();
    const auto& all = positions();
    size_t i = 0;
    int64_t lists = 0;
    for (auto _ : state) {
        setUp(*board, all[i]);
        for (int s = 0; s < Board::kPieces; ++s) {
            auto* piece = board->pieceAtSlot(s);
            if (!piece || piece->eaten)
                continue;
            auto targets = board->getAvailableMove(piece);
            benchmark::DoNotOptimize(targets.data());
            ++lists;
        }
        i = (i + 1) % all.size();
    }
    state.SetItemsProcessed(lists);  // one item: one piece's list
    state.counters["positions"] = static_cast<double>(state.iterations());
}

}  // namespace

// One iteration is one position: set up, then the list of each standing piece.
BENCHMARK(BM_SetUp<CoTuongBoardModel>)->Iterations(kPositions)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetUp<CoUpBoardModel>)->Iterations(kPositions)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TargetsOfEveryPiece<CoTuongBoardModel>)->Iterations(kPositions)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TargetsOfEveryPiece<CoUpBoardModel>)->Iterations(kPositions)->Unit(benchmark::kMicrosecond);
