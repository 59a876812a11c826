#pragma once

#include <cstdint>

#include "platform/base/CountedObject.h"

// One piece of a running game's snapshot, as the board text lists it.
class DataPieceSpector : public platform::CountedObject {
public:
    static DataPieceSpector* create(int32_t idCo, int32_t x, int32_t y, bool open);

    int32_t idCo = 0;   // piece id; the board refuses one it does not know
    int32_t x = 0;      // file; the board refuses a cell off it
    int32_t y = 0;      // row
    bool open = false;  // Cờ úp: lies face up; Cờ tướng reads no such key and leaves it false
};

using CU_DataPieceSpector = DataPieceSpector;
