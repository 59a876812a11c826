/*
 * Reads the table's settings into locals in wire order, then checks the buffer once, so a short
 * message yields null and never a half-filled record.
 */
#include "games/chess/InforTable.h"

InforTable* InforTable::create() { return platform::autoreleased<InforTable>(); }

InforTable* InforTable::decode(platform::PayloadBuffer& buffer)
{
    const int32_t totalTime = buffer.readInt();
    const int32_t moveTime = buffer.readInt();
    const int32_t bet = buffer.readInt();
    const bool flagA = buffer.readBool();
    if (buffer.failed())
        return nullptr;
    InforTable* record = create();
    record->totalTime = totalTime;
    record->moveTime = moveTime;
    record->bet = bet;
    record->flagA = flagA;
    return record;
}
