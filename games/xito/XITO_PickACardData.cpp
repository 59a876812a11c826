/*
 * Hands out blank card records; a caller keeping one must retain it.
 */
#include "games/xito/XITO_PickACardData.h"

XITO_PickACardData* XITO_PickACardData::create() { return platform::autoreleased<XITO_PickACardData>(); }
