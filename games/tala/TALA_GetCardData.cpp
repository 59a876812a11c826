#include "games/tala/TALA_GetCardData.h"

TALA_GetCardData* TALA_GetCardData::create()
{
    auto* record = new TALA_GetCardData();
    record->autorelease();
    return record;
}
