#pragma once

#include <cstdint>

#include "games/chess/Location.h"

// What one echoed move changed, so that a take-back puts the board back exactly:
// the mover as it was (a reveal is undone too) and the piece it took.
struct ChessMoveRecord {
    int32_t moverSlot = -1;     // index in boardPieces
    Location from;
    Location to;
    int32_t moverId = 0;        // before the move
    int32_t moverType = 0;
    bool moverOpen = true;      // Cờ úp: face up before the move
    int32_t revealedId = 0;     // Cờ úp: the id the move turned it up as, 0 when none
    int32_t capturedSlot = -1;  // −1 when nothing was taken
    int32_t capturedId = 0;
};
