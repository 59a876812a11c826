/*
 * Supplies blank jackpot records, owned by the autorelease pool at first.
 */
#include "games/tala/TALA_EatJackpotData.h"

TALA_EatJackpotData* TALA_EatJackpotData::create() { return platform::autoreleased<TALA_EatJackpotData>(); }
