#include "games/tala/TALA_HitCardData.h"

TALA_HitCardData* TALA_HitCardData::create()
{
    auto* record = new TALA_HitCardData();
    record->autorelease();
    return record;
}
