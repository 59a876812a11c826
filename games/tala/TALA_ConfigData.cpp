/*
 * Makes blank settings records whose fields are filled in afterwards.
 */
#include "games/tala/TALA_ConfigData.h"

TALA_ConfigData* TALA_ConfigData::create() { return platform::autoreleased<TALA_ConfigData>(); }
