#include "games/tala/TALA_PlayerData.h"

TALA_PlayerData* TALA_PlayerData::create()
{
    auto* record = new TALA_PlayerData();
    record->autorelease();
    return record;
}
