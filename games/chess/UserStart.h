#pragma once

#include <cstdint>

#include "platform/base/CountedObject.h"
#include "platform/room/PayloadBuffer.h"

// "START": a game begins.
class UserStart : public platform::CountedObject {
public:
    static UserStart* create();
    static UserStart* decode(platform::PayloadBuffer& buffer);  // Int firstUserId

    int32_t firstUserId = 0;  // the player who moves first
};

using CU_UserStart = UserStart;
