/*
 * Makes a draw record holding only defaults, to be filled afterwards.
 */
#include "games/tala/TALA_GetCardData.h"

TALA_GetCardData* TALA_GetCardData::create() { return platform::autoreleased<TALA_GetCardData>(); }
