/*
 * Creates eaten-card records; card 0 beforehand is merely the default.
 */
#include "games/tala/TALA_EatCardData.h"

TALA_EatCardData* TALA_EatCardData::create() { return platform::autoreleased<TALA_EatCardData>(); }
