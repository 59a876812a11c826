/*
 * Makes the empty pair of rank lists that decodeRanks fills.
 */
#include "net/DataListRankPlayer.h"

DataListRankPlayer* DataListRankPlayer::create() { return platform::autoreleased<DataListRankPlayer>(); }
