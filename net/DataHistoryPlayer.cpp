/*
 * Makes blank history lines, autoreleased, for decodeHistory to fill.
 */
#include "net/DataHistoryPlayer.h"

DataHistoryPlayer* DataHistoryPlayer::create() { return platform::autoreleased<DataHistoryPlayer>(); }
