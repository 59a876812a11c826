/*
 * Holds the lobby's rooms in wire order; the list keeps a reference to each.
 */
#pragma once

#include "net/SFSRoomData.h"
#include "platform/base/CountedList.h"

// The lobby rooms of "5".
class SFSListRoomData : public platform::CountedObject {
public:
    static SFSListRoomData* create();

    platform::CountedList<SFSRoomData> rooms;
};
