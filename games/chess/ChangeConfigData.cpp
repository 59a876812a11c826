/*
 * Reads three integers in wire order and creates the record only when all of them arrived;
 * otherwise the result is null. Values are passed on as sent.
 */
#include "games/chess/ChangeConfigData.h"

ChangeConfigData* ChangeConfigData::create() { return platform::autoreleased<ChangeConfigData>(); }

ChangeConfigData* ChangeConfigData::decode(platform::PayloadBuffer& buffer)
{
    const int32_t bet = buffer.readInt();
    const int32_t totalTime = buffer.readInt();
    const int32_t moveTime = buffer.readInt();
    if (buffer.failed())
        return nullptr;
    ChangeConfigData* record = create();
    record->bet = bet;
    record->totalTime = totalTime;
    record->moveTime = moveTime;
    return record;
}
