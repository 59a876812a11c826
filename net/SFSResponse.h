#pragma once

#include <string>

#include "platform/room/PayloadBuffer.h"

// Decodes the responses of the hall screens; a command it does not know is ignored.
class SFSResponse {
public:
    void parse(const std::string& command, platform::PayloadBuffer::Ptr buffer);
};
