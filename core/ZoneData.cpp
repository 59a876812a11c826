#include "core/ZoneData.h"

ZoneData* ZoneData::create()
{
    auto* zone = new ZoneData();
    zone->autorelease();
    return zone;
}
