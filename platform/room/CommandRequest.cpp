/*
 * Keeps an extension command with its parameters and builds its protocol message, replacing null
 * parameters with an empty object.
 */
#include "platform/room/CommandRequest.h"

#include "platform/room/RoomProtocol.h"

namespace platform {

CommandRequest::CommandRequest(std::string command, ParamObject::Ptr params, int32_t roomId)
    : m_command(std::move(command)), m_params(params ? std::move(params) : ParamObject::create()), m_roomId(roomId)
{
}

ParamObject::Ptr CommandRequest::message() const
{
    auto m = ParamObject::create();
    m->putText(RoomProtocol::kKind, RoomProtocol::kExtension);
    m->putText(RoomProtocol::kCmd, m_command);
    m->putObject(RoomProtocol::kParams, m_params);
    // A zone-level request carries no room key at all, rather than a room of -1.
    if (m_roomId != kZoneLevel)
        m->putInt(RoomProtocol::kRoom, m_roomId);
    return m;
}

}  // namespace platform
