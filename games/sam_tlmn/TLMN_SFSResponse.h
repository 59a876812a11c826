#pragma once

#include <string>

#include "platform/room/PayloadBuffer.h"

// Decodes the responses of the Tiến lên miền Nam table; a command it does not know is ignored.
class TLMN_SFSResponse {
public:
    void parse(const std::string& command, platform::PayloadBuffer::Ptr buffer);
};
