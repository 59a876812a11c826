/*
 * Creates the record shared by the call and raise decoders.
 */
#include "games/xito/XITO_ToData.h"

XITO_ToData* XITO_ToData::create() { return platform::autoreleased<XITO_ToData>(); }
