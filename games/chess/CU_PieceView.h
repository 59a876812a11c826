#pragma once

#include "games/chess/PieceView.h"

// A Cờ úp piece: face down it moves as the kind that started on its cell.
class CU_PieceView : public PieceView {
public:
    CU_PieceView(int32_t id, bool color, int32_t type);

    bool open;  // face up; only the two generals start so
};
