#include "games/tala/TALA_MinMaxData.h"

TALA_MinMaxData* TALA_MinMaxData::create()
{
    auto* record = new TALA_MinMaxData();
    record->autorelease();
    return record;
}
