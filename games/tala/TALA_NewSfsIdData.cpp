/*
 * Makes an id-change record with both ids at 0 until filled.
 */
#include "games/tala/TALA_NewSfsIdData.h"

TALA_NewSfsIdData* TALA_NewSfsIdData::create() { return platform::autoreleased<TALA_NewSfsIdData>(); }
