/*
 * Takes the sign-in values over by move and, on each message() call, lays them out under the
 * RoomProtocol keys as a sign-in map.
 */
#include "platform/room/SignInRequest.h"

#include "platform/room/RoomProtocol.h"

namespace platform {

// Null params are replaced with a created object, so message() does not pass the caller's null to
// putObject().
SignInRequest::SignInRequest(std::string userName, std::string password, std::string zone, ParamObject::Ptr params)
    : m_userName(std::move(userName)), m_password(std::move(password)), m_zone(std::move(zone)),
      m_params(params ? std::move(params) : ParamObject::create())
{
}

ParamObject::Ptr SignInRequest::message() const
{
    auto m = ParamObject::create();
    m->putText(RoomProtocol::kKind, RoomProtocol::kSignIn);
    m->putText(RoomProtocol::kZone, m_zone);
    m->putText(RoomProtocol::kUser, m_userName);
    m->putText(RoomProtocol::kPass, m_password);
    m->putObject(RoomProtocol::kParams, m_params);
    return m;
}

}  // namespace platform
