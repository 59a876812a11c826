/*
 * Reads a take-back answer whose length depends on its own flags, and builds the record only after
 * the last read has succeeded.
 */
#include "games/chess/DataUndo.h"

DataUndo* DataUndo::create() { return platform::autoreleased<DataUndo>(); }

DataUndo* DataUndo::decode(platform::PayloadBuffer& buffer)
{
    const bool accepted = buffer.readBool();
    int32_t pieceId = 0;
    int32_t valueA = 0;
    int32_t valueB = 0;
    bool restored = false;
    int32_t restoredId = 0;
    // The later fields follow only a set flag: a refusal ends after one Bool, and reading on would
    // take bytes that are not there.
    if (accepted) {
        pieceId = buffer.readInt();
        valueA = buffer.readInt();
        valueB = buffer.readInt();
        restored = buffer.readBool();
        if (restored)
            restoredId = buffer.readInt();
    }
    if (buffer.failed())
        return nullptr;
    DataUndo* record = create();
    record->accepted = accepted;
    record->pieceId = pieceId;
    record->valueA = valueA;
    record->valueB = valueB;
    record->restored = restored;
    record->restoredId = restoredId;
    return record;
}
