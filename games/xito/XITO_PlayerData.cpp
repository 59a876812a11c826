/*
 * Creates player records; fields a decoder skips keep the header's defaults.
 */
#include "games/xito/XITO_PlayerData.h"

XITO_PlayerData* XITO_PlayerData::create() { return platform::autoreleased<XITO_PlayerData>(); }
