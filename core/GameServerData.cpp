/*
 * Builds an empty, autoreleased game record for its caller to fill.
 */
#include "core/GameServerData.h"

GameServerData* GameServerData::create() { return platform::autoreleased<GameServerData>(); }
