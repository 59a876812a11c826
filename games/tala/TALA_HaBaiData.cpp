/*
 * Makes a meld record with no cards and isMom false.
 */
#include "games/tala/TALA_HaBaiData.h"

TALA_HaBaiData* TALA_HaBaiData::create() { return platform::autoreleased<TALA_HaBaiData>(); }
