/*
 * Supplies the factory for the bet range record, which starts as 0 to 0.
 */
#include "games/xito/XITO_MaxMinData.h"

XITO_MaxMinData* XITO_MaxMinData::create() { return platform::autoreleased<XITO_MaxMinData>(); }
