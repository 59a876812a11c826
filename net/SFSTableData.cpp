#include "net/SFSTableData.h"

SFSTableData* SFSTableData::create() { return platform::autoreleased<SFSTableData>(); }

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
