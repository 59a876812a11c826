#pragma once

#include <string>

#include "platform/base/CountedObject.h"
#include "platform/room/PayloadBuffer.h"

// An offer to return to a table left by a lost connection ("check_reconnect").
class RemindData : public platform::CountedObject {
public:
    static RemindData* create();
    static RemindData* decode(platform::PayloadBuffer& buffer);  // Text message, Text roomName

    std::string message;
    std::string roomName;
};
