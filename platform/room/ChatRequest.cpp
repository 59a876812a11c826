/*
 * Keeps a chat text, a room id and a data object, and builds a new protocol message from them on
 * each call of message().
 */
#include "platform/room/ChatRequest.h"

#include "platform/room/RoomProtocol.h"

namespace platform {

// A null data becomes an empty object here, so m_data is set.
ChatRequest::ChatRequest(std::string message, int32_t roomId, ParamObject::Ptr data)
    : m_message(std::move(message)), m_roomId(roomId), m_data(data ? std::move(data) : ParamObject::create())
{
}

ParamObject::Ptr ChatRequest::message() const
{
    auto m = ParamObject::create();
    m->putText(RoomProtocol::kKind, RoomProtocol::kPublicMessage);
    m->putInt(RoomProtocol::kRoom, m_roomId);
    m->putText(RoomProtocol::kMessage, m_message);
    m->putObject(RoomProtocol::kData, m_data);
    return m;
}

}  // namespace platform
