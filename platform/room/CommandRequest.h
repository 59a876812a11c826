#pragma once

#include <cstdint>
#include <string>

#include "platform/room/ParamObject.h"

namespace platform {

// An extension request: a command text and its ParamObject. No object is
// sent as an empty one, so both forms are the same on the wire.
class CommandRequest {
public:
    static constexpr int32_t kZoneLevel = -1;  // no room: the zone's extension answers

    CommandRequest(std::string command, ParamObject::Ptr params = nullptr, int32_t roomId = kZoneLevel);

    const std::string& command() const { return m_command; }
    const ParamObject::Ptr& params() const { return m_params; }
    ParamObject::Ptr message() const;

private:
    std::string m_command;
    ParamObject::Ptr m_params;
    int32_t m_roomId;
};

}  // namespace platform
