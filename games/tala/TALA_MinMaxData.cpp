/*
 * Makes a bet-range record; both limits stay 0 until set.
 */
#include "games/tala/TALA_MinMaxData.h"

TALA_MinMaxData* TALA_MinMaxData::create() { return platform::autoreleased<TALA_MinMaxData>(); }
