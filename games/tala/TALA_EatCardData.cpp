#include "games/tala/TALA_EatCardData.h"

TALA_EatCardData* TALA_EatCardData::create()
{
    auto* record = new TALA_EatCardData();
    record->autorelease();
    return record;
}
