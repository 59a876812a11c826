/*
 * Makes an empty hand result through the platform's autoreleasing helper.
 */
#include "games/xito/XITO_TongKetData.h"

XITO_TongKetData* XITO_TongKetData::create() { return platform::autoreleased<XITO_TongKetData>(); }
