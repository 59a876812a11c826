#include "games/chess/ChangeConfigData.h"

ChangeConfigData* ChangeConfigData::create()
{
    auto* record = new ChangeConfigData();
    record->autorelease();
    return record;
}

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
