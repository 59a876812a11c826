#pragma once

#include <cstdint>
#include <string>

#include "platform/room/ParamObject.h"

namespace platform {

// A public message to a room; the server relays it with the data object to
// everyone in the room, the sender included.
class ChatRequest {
public:
    ChatRequest(std::string message, int32_t roomId, ParamObject::Ptr data = nullptr);

    int32_t roomId() const { return m_roomId; }
    ParamObject::Ptr message() const;

private:
    std::string m_message;
    int32_t m_roomId;
    ParamObject::Ptr m_data;
};

}  // namespace platform
