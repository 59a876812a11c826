#pragma once

#include <cstdint>

#include "games/chess/SpritePiece.h"
#include "platform/base/CountedObject.h"

struct Display;

// One chess piece. A captured piece keeps its record and its last cell.
class PieceView {
public:
    PieceView(int32_t id, bool color, int32_t type);

    int32_t id;                                    // kind digit, start file, side (1 dark, 2 light)
    bool eaten = false;
    Display* display = nullptr;                    // the cell it stands on
    bool color;                                    // false dark, true light
    platform::Retained<SpritePiece> sprite;        // its picture; none while the rules run alone
    int32_t type;                                  // 100 general ... 700 soldier
};
