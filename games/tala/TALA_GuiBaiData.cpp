/*
 * Makes a send record; its default meldNumber 0 matches no meld.
 */
#include "games/tala/TALA_GuiBaiData.h"

TALA_GuiBaiData* TALA_GuiBaiData::create() { return platform::autoreleased<TALA_GuiBaiData>(); }
