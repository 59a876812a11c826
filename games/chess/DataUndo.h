#pragma once

#include <cstdint>

#include "platform/base/CountedObject.h"
#include "platform/room/PayloadBuffer.h"

// "C_UNDO": the answer to a take-back request.
class DataUndo : public platform::CountedObject {
public:
    static DataUndo* create();
    // Bool accepted; when set: Int pieceId, Int valueA, Int valueB, Bool restored and,
    // when that is set, Int restoredId. None when a read falls short.
    static DataUndo* decode(platform::PayloadBuffer& buffer);

    bool accepted = false;   // the opponent agreed; everything below stays 0 otherwise
    int32_t pieceId = 0;     // the piece to move back
    int32_t valueA = 0;      // the cell it goes back to, x and y; the tables keep their own record
    int32_t valueB = 0;      // and read these only for a move made before they set the board up
    bool restored = false;   // the undone move had taken a piece
    int32_t restoredId = 0;  // that piece, only with restored
};

using CU_DataUndo = DataUndo;
