/*
 * Hands out notices already autoreleased, with sfsId at 0 until it is filled in.
 */
#include "games/tala/TALA_AnLaoData.h"

TALA_AnLaoData* TALA_AnLaoData::create() { return platform::autoreleased<TALA_AnLaoData>(); }
