/*
 * Makes an empty, pool-owned deal record for the decoder to fill.
 */
#include "games/tala/TALA_SendCardList.h"

TALA_SendCardList* TALA_SendCardList::create() { return platform::autoreleased<TALA_SendCardList>(); }
