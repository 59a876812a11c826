#pragma once

#include <cstdint>

#include "platform/base/CountedObject.h"
#include "platform/room/PayloadBuffer.h"

// "MOVE" at Cờ tướng: a move the server accepted, the own ones included.
class DataMove : public platform::CountedObject {
public:
    static DataMove* create();
    // Int pieceId, Int x, Int y, Int timeLeft, Bool check; then, while bytes remain,
    // Bool captured and, when it is set, Int capturedId. None when a read falls short.
    static DataMove* decode(platform::PayloadBuffer& buffer);

    int32_t pieceId = 0;      // the piece that moved; the table checks it is one of its own
    int32_t x = 0;            // target cell, not range-checked here
    int32_t y = 0;
    int32_t timeLeft = 0;     // the mover's remaining total time, seconds
    bool check = false;       // the move gives check
    bool captured = false;    // false when the tail is absent
    int32_t capturedId = 0;   // meaningful only with captured
};
