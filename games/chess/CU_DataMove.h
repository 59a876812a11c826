#pragma once

#include <cstdint>

#include "games/chess/DataMove.h"

// "MOVE" at Cờ úp: the Cờ tướng move plus what the table needs to turn a piece face up.
class CU_DataMove : public DataMove {
public:
    static CU_DataMove* create();
    // Int pieceId, Int x, Int y, Int timeLeft, Bool wasOpen, Bool revealed, Int realId,
    // Bool check; then, while bytes remain, Bool captured and, when set and bytes still
    // remain, Int capturedId. None when a read falls short.
    static CU_DataMove* decode(platform::PayloadBuffer& buffer);

    bool wasOpen = false;   // face up before the move; with pieceId it names the piece
    bool revealed = false;  // this move turned it face up
    int32_t realId = 0;     // its true id when revealed
};
