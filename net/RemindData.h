#pragma once

#include <string>

#include "platform/base/CountedObject.h"

// An offer to return to a table left by a lost connection ("check_reconnect").
class RemindData : public platform::CountedObject {
public:
    static RemindData* create();

    std::string message;      // the prompt
    std::string roomName;     // the room to rejoin
};
