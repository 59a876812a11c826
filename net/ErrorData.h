#pragma once

#include <string>

#include "platform/base/CountedObject.h"

// A refused request or a server notice ("error_rs"); also the kick text of "EVENT_KICK".
class ErrorData : public platform::CountedObject {
public:
    static ErrorData* create();

    bool flag = false;        // no screen reads it
    std::string message;      // shown to the player
    std::string command;      // the refused request or a code ("11": the table wants its password)
};
