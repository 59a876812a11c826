/*
 * Hands out clock records already autoreleased, so callers retain what they keep.
 */
#include "net/TourData.h"

TourData* TourData::create()
{
    auto* record = new TourData();
    record->autorelease();
    return record;
}
