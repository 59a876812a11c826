#pragma once

#include <string>

#include "platform/room/PayloadBuffer.h"

// Decodes the responses of the Tá lả table; a command it does not know is ignored.
class TALA_SFSResponse {
public:
    void TALA_parse(const std::string& command, platform::PayloadBuffer::Ptr buffer);
};
