#include "games/tala/TALA_EndData.h"

TALA_EndData* TALA_EndData::create()
{
    auto* record = new TALA_EndData();
    record->autorelease();
    return record;
}
