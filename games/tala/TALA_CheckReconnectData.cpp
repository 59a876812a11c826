/*
 * Builds empty reminder records that must be retained to be kept.
 */
#include "games/tala/TALA_CheckReconnectData.h"

TALA_CheckReconnectData* TALA_CheckReconnectData::create() { return platform::autoreleased<TALA_CheckReconnectData>(); }
