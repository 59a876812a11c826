/*
 * Makes autoreleased draw messages; whoever keeps one must retain it.
 */
#include "games/xito/XITO_DrawData.h"

XITO_DrawData* XITO_DrawData::create() { return platform::autoreleased<XITO_DrawData>(); }
