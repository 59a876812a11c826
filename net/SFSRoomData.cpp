#include "net/SFSRoomData.h"

SFSRoomData* SFSRoomData::create() { return platform::autoreleased<SFSRoomData>(); }
