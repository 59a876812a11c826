#pragma once

#include <cstdint>
#include <string>

#include "platform/base/CountedObject.h"

// One public chat message of the joined room.
class PublicMsgData : public platform::CountedObject {
public:
    static PublicMsgData* create();

    std::string message;
    std::string userName;   // the sender's display name
    int32_t senderId = 0;   // the sender's server user id
    bool nameFromServer = false;  // userName is the server's name for the sender, not one the sender wrote
};
