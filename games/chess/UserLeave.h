#pragma once

#include <cstdint>

#include "platform/base/CountedObject.h"
#include "platform/room/PayloadBuffer.h"

// "LEAVE_ROOM" and "DISCONNECT": a player left the table.
class UserLeave : public platform::CountedObject {
public:
    static UserLeave* create();
    static UserLeave* decode(platform::PayloadBuffer& buffer);  // Int userId, Bool ownerLeft

    int32_t userId = 0;
    bool ownerLeft = false;  // the owner left; the other player now owns the table
};

using CU_UserLeave = UserLeave;
