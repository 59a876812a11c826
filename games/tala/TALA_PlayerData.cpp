/*
 * Makes a player record at view 0 with empty card lists.
 */
#include "games/tala/TALA_PlayerData.h"

TALA_PlayerData* TALA_PlayerData::create() { return platform::autoreleased<TALA_PlayerData>(); }
