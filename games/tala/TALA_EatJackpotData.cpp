#include "games/tala/TALA_EatJackpotData.h"

TALA_EatJackpotData* TALA_EatJackpotData::create()
{
    auto* record = new TALA_EatJackpotData();
    record->autorelease();
    return record;
}
