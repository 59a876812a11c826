#pragma once

#include <string>

#include "platform/room/PayloadBuffer.h"

// Decodes every response that arrives while no table is showing, updates the
// own record where the command says so, and posts it under its command text.
class SFSResponse {
public:
    void parse(const std::string& command, platform::PayloadBuffer::Ptr buffer);
};
