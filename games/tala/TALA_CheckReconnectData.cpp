#include "games/tala/TALA_CheckReconnectData.h"

TALA_CheckReconnectData* TALA_CheckReconnectData::create()
{
    auto* record = new TALA_CheckReconnectData();
    record->autorelease();
    return record;
}
