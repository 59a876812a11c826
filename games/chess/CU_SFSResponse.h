#pragma once

#include <string>

#include "platform/room/PayloadBuffer.h"

// Decodes the responses of the Cờ úp table; a command it does not know is ignored.
class CU_SFSResponse {
public:
    void parse(const std::string& command, platform::PayloadBuffer::Ptr buffer);
};
