/*
 * Builds the parameters for the shared commands: each builder writes its values into a new buffer,
 * and withData wraps that buffer for sending. The order of the writes is the wire format.
 */
#include "net/SharedRequests.h"

using platform::ParamObject;
using platform::PayloadBuffer;

namespace {

ParamObject::Ptr withData(const PayloadBuffer::Ptr& buf)
{
    auto params = ParamObject::create();
    params->putBuffer(ParamObject::kData, buf);
    return params;
}

}  // namespace

ParamObject::Ptr SharedRequests::infoPlayer(int32_t serverUserId)
{
    auto buf = PayloadBuffer::create();
    buf->writeInt(serverUserId);
    return withData(buf);
}

ParamObject::Ptr SharedRequests::joinRoom(const std::string& room)
{
    auto buf = PayloadBuffer::create();
    // Checked before wrapping, so a half-written buffer never reaches a request.
    if (!buf->writeText(room))
        return nullptr;
    return withData(buf);
}

ParamObject::Ptr SharedRequests::joinRoom(const std::string& room, const std::string& password)
{
    auto buf = PayloadBuffer::create();
    if (!buf->writeText(room) || !buf->writeText(password))
        return nullptr;
    return withData(buf);
}

ParamObject::Ptr SharedRequests::joinLobbyTable(const std::string& room, const std::string& password)
{
    // An empty password sends one text, whereas joinRoom(room, "") sends two.
    return password.empty() ? joinRoom(room) : joinRoom(room, password);
}

// The payload matches infoPlayer's; only the command text sent with it differs.
ParamObject::Ptr SharedRequests::invite(int32_t serverUserId)
{
    auto buf = PayloadBuffer::create();
    buf->writeInt(serverUserId);
    return withData(buf);
}
