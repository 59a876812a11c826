#pragma once

#include <string>

#include "platform/room/PayloadBuffer.h"

// Decodes the responses of the Xì tố table; a command it does not know is ignored.
class XITO_SFSResponse {
public:
    void parse(const std::string& command, platform::PayloadBuffer::Ptr buffer);
};
