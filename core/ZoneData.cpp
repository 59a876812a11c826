/*
 * Makes a zone record through the platform's autorelease helper.
 */
#include "core/ZoneData.h"

ZoneData* ZoneData::create() { return platform::autoreleased<ZoneData>(); }
