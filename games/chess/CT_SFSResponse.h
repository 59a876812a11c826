#pragma once

#include <string>

#include "platform/room/PayloadBuffer.h"

// Decodes the responses of the Cờ tướng table; a command it does not know is ignored.
class CT_SFSResponse {
public:
    void parse(const std::string& command, platform::PayloadBuffer::Ptr buffer);
};
