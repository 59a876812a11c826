/*
 * Creates the end-of-hand record with its row list still empty.
 */
#include "games/tala/TALA_EndData.h"

TALA_EndData* TALA_EndData::create() { return platform::autoreleased<TALA_EndData>(); }
