#include "net/SFSTableData.h"

SFSTableData* SFSTableData::create()
{
    auto* record = new SFSTableData();
    record->autorelease();
    return record;
}

SFSTableData* SFSTableData::copy() const
{
    SFSTableData* table = create();
    table->name = name;
    table->text = text;
    table->bet = bet;
    table->maxPlayers = maxPlayers;
    table->playerCount = playerCount;
    table->headerValue = headerValue;
    table->hasJackpot = hasJackpot;
    table->isPlaying = isPlaying;
    table->isLocked = isLocked;
    return table;
}
