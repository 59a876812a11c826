#pragma once

#include <string>

#include "platform/room/PayloadBuffer.h"

// Decodes the responses of the Sâm table; a command it does not know is ignored.
class SAM_SFSResponse {
public:
    void parse(const std::string& command, platform::PayloadBuffer::Ptr buffer);
};
