/*
 * Makes a jackpot payment record with every number at zero.
 */
#include "games/tala/TALA_JackpotData.h"

TALA_JackpotData* TALA_JackpotData::create() { return platform::autoreleased<TALA_JackpotData>(); }
