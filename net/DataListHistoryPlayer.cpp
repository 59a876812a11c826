/*
 * Makes the empty, autoreleased history that decodeHistory fills.
 */
#include "net/DataListHistoryPlayer.h"

DataListHistoryPlayer* DataListHistoryPlayer::create() { return platform::autoreleased<DataListHistoryPlayer>(); }
