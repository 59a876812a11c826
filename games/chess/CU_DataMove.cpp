/*
 * Reads the fixed fields and the optional capture tail into locals, and creates the record only
 * when the reads succeeded, so no half-filled move gets out.
 */
#include "games/chess/CU_DataMove.h"

CU_DataMove* CU_DataMove::create() { return platform::autoreleased<CU_DataMove>(); }

CU_DataMove* CU_DataMove::decode(platform::PayloadBuffer& buffer)
{
    // Each read advances the buffer, so these statements must keep the wire order.
    const int32_t pieceId = buffer.readInt();
    const int32_t x = buffer.readInt();
    const int32_t y = buffer.readInt();
    const int32_t timeLeft = buffer.readInt();
    const bool wasOpen = buffer.readBool();
    const bool revealed = buffer.readBool();
    const int32_t realId = buffer.readInt();
    const bool check = buffer.readBool();
    bool captured = false;
    int32_t capturedId = 0;
    // A message may end after check: that means no capture, and testing the remaining bytes first
    // avoids a short read.
    if (buffer.remaining() > 0) {
        captured = buffer.readBool();
        // The server may flag a capture without the id: it stays 0 and the table copes.
        if (captured && buffer.remaining() > 0)
            capturedId = buffer.readInt();
    }
    if (buffer.failed())
        return nullptr;
    CU_DataMove* record = create();
    record->pieceId = pieceId;
    record->x = x;
    record->y = y;
    record->timeLeft = timeLeft;
    record->wasOpen = wasOpen;
    record->revealed = revealed;
    record->realId = realId;
    record->check = check;
    record->captured = captured;
    record->capturedId = capturedId;
    return record;
}
