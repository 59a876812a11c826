#pragma once

#include "games/chess/CU_PieceView.h"
#include "games/chess/PieceView.h"

// Everything in which the two chess tables' boards differ; the rest is one code path.
struct CoTuongRules {
    using Piece = PieceView;
    static constexpr bool kFaceDown = false;           // every piece shows its kind from the start
    static constexpr bool kElephantStaysHome = true;   // elephants never cross the river
    static constexpr bool kVipSoldiers = true;         // zone 2: edge soldiers start forward and bound
    static constexpr bool kSnapshotFillsSlots = false; // a snapshot places the 32 fixed pieces by id
};

struct CoUpRules {
    using Piece = CU_PieceView;
    static constexpr bool kFaceDown = true;            // face-down pieces move as their start cell's kind
    static constexpr bool kElephantStaysHome = false;  // elephants may cross
    static constexpr bool kVipSoldiers = false;        // no soldier rule in any zone
    static constexpr bool kSnapshotFillsSlots = true;  // a snapshot builds its pieces in listed order
    static constexpr const char* kFaceDownPicture = "co/piece_up.png";
};
