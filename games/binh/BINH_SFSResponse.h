#pragma once

#include <string>

#include "platform/room/PayloadBuffer.h"

// Decodes the Mậu binh table's responses and answers the server's "108" itself.
class BINH_SFSResponse {
public:
    void BINH_parse(const std::string& command, platform::PayloadBuffer::Ptr buffer);
};
