/*
 * Decodes a move into locals first and creates the record only once the reads have succeeded, so a
 * partly filled move is never returned.
 */
#include "games/chess/DataMove.h"

DataMove* DataMove::create() { return platform::autoreleased<DataMove>(); }

DataMove* DataMove::decode(platform::PayloadBuffer& buffer)
{
    const int32_t pieceId = buffer.readInt();
    const int32_t x = buffer.readInt();
    const int32_t y = buffer.readInt();
    const int32_t timeLeft = buffer.readInt();
    const bool check = buffer.readBool();
    bool captured = false;
    int32_t capturedId = 0;
    // A payload ending after check is a complete move without a capture; reading on regardless
    // would mark it as failed.
    if (buffer.remaining() > 0) {
        captured = buffer.readBool();
        if (captured)
            capturedId = buffer.readInt();  // required once the flag is set: a cut id drops the move
    }
    if (buffer.failed())
        return nullptr;
    DataMove* record = create();
    record->pieceId = pieceId;
    record->x = x;
    record->y = y;
    record->timeLeft = timeLeft;
    record->check = check;
    record->captured = captured;
    record->capturedId = capturedId;
    return record;
}
