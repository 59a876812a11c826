#include "games/tala/TALA_JackpotData.h"

TALA_JackpotData* TALA_JackpotData::create()
{
    auto* record = new TALA_JackpotData();
    record->autorelease();
    return record;
}
