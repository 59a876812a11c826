#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "games/chess/ChessBoardModel.h"

namespace chess_testing {

using Cell = std::pair<int, int>;
using Cells = std::vector<Cell>;

struct Placed {
    int32_t id;
    int32_t x;
    int32_t y;
    bool open = true;  // Cờ úp only; the generals stay up anyway
};

// Puts exactly the listed pieces on the board, the way the table's handlers leave the
// records: every other piece captured on its start cell, its cell marked empty.
template <class Board>
void arrange(Board& board, const std::vector<Placed>& pieces, int zone = 0)
{
    board.initPositionBoard(zone);
    for (int s = 0; s < Board::kPieces; ++s)
        board.pieceAtSlot(s)->eaten = true;
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 10; ++y)
            board.getCell(x, y)->pieceId = -1;
    for (const Placed& p : pieces) {
        auto* piece = board.getPieceById(p.id);
        ASSERT_NE(piece, nullptr) << p.id;
        piece->eaten = false;
        piece->display = board.getDisplay(p.x, p.y);
        board.getCell(p.x, p.y)->pieceId = p.id;
        if constexpr (requires { piece->open; })
            piece->open = p.open || p.id == 141 || p.id == 142;
    }
}

inline Cells cellsOf(const std::vector<Display*>& displays)
{
    Cells out;
    for (const Display* d : displays)
        out.emplace_back(d->location.x, d->location.y);
    return out;
}

template <class Board>
Cells targetsOf(Board& board, int32_t id)
{
    return cellsOf(board.getAvailableMove(board.getPieceById(id)));
}

// Everything a take-back must put back, slot by slot and cell by cell.
struct BoardState {
    struct Slot {
        bool present = false;
        int32_t id = 0;
        int32_t type = 0;
        bool eaten = false;
        bool open = false;
        Cell at{-1, -1};
        bool operator==(const Slot&) const = default;
    };
    std::vector<Slot> slots;
    std::vector<int32_t> marks;
    bool operator==(const BoardState&) const = default;
};

template <class Board>
BoardState stateOf(Board& board)
{
    BoardState state;
    for (int s = 0; s < Board::kPieces; ++s) {
        BoardState::Slot slot;
        if (auto* p = board.pieceAtSlot(s)) {
            slot.present = true;
            slot.id = p->id;
            slot.type = p->type;
            slot.eaten = p->eaten;
            if constexpr (requires { p->open; })
                slot.open = p->open;
            if (p->display)
                slot.at = {p->display->location.x, p->display->location.y};
        }
        state.slots.push_back(slot);
    }
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 10; ++y)
            state.marks.push_back(board.getCell(x, y)->pieceId);
    return state;
}

// The board's invariants: every uncaptured piece is found on its own marked cell,
// and its hints never hold its own cell nor a piece of its own colour.
template <class Board>
void expectInvariants(Board& board)
{
    std::set<Cell> standing;
    for (int s = 0; s < Board::kPieces; ++s) {
        auto* p = board.pieceAtSlot(s);
        if (!p || p->eaten)
            continue;
        ASSERT_NE(p->display, nullptr);
        const Cell at{p->display->location.x, p->display->location.y};
        EXPECT_TRUE(standing.insert(at).second) << "two pieces on " << at.first << "," << at.second;
        EXPECT_EQ(board.getCell(at.first, at.second)->pieceId, p->id);
        EXPECT_EQ(board.getPieceAt(at.first, at.second), p);
        for (const Display* d : board.getAvailableMove(p)) {
            EXPECT_NE(d, p->display) << "hint on its own cell, piece " << p->id;
            const auto* target = board.getPieceAt(&d->location);
            if (target) {
                EXPECT_NE(target->color, p->color) << "hint on own colour, piece " << p->id;
            }
        }
    }
}

}  // namespace chess_testing
