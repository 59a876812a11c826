/*
 * Makes the empty, autoreleased room list that decodeRoomList fills.
 */
#include "net/SFSListRoomData.h"

SFSListRoomData* SFSListRoomData::create() { return platform::autoreleased<SFSListRoomData>(); }
