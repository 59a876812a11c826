#pragma once

#include <cstdint>
#include <string>

#include "platform/base/CountedObject.h"

// One public chat message of the joined room.
class PublicMsgData : public platform::CountedObject {
public:
    static PublicMsgData* create();

    std::string message;
    std::string userName;     // from the message's data; empty when missing or not a text
    int32_t senderId = 0;     // the sender's user id inside the game server
};
