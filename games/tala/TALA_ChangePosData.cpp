/*
 * Hands out zeroed swap records already marked for autorelease.
 */
#include "games/tala/TALA_ChangePosData.h"

TALA_ChangePosData* TALA_ChangePosData::create() { return platform::autoreleased<TALA_ChangePosData>(); }
