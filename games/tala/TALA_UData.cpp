/*
 * Makes a blank, autoreleased notice: ids and kind 0, no cards.
 */
#include "games/tala/TALA_UData.h"

TALA_UData* TALA_UData::create() { return platform::autoreleased<TALA_UData>(); }
