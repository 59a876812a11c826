/*
 * Makes an autoreleased notice whose sfsId is 0 until set.
 */
#include "games/tala/TALA_TaiData.h"

TALA_TaiData* TALA_TaiData::create() { return platform::autoreleased<TALA_TaiData>(); }
