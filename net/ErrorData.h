#pragma once

#include <string>

#include "platform/base/CountedObject.h"
#include "platform/room/PayloadBuffer.h"

// A refused request or a server notice ("error_rs"); tables also make one with
// only a message for "EVENT_KICK".
class ErrorData : public platform::CountedObject {
public:
    static ErrorData* create();
    static ErrorData* create(const std::string& message);
    static ErrorData* decode(platform::PayloadBuffer& buffer);  // Bool flag, Text command, Text message

    bool flag = false;      // no screen reads it
    std::string message;    // shown to the player
    std::string command;    // the refused request, or a code such as "11"
};
