#pragma once

#include <string>

#include "platform/room/ParamObject.h"

namespace platform {

// Signs in to a zone. The params travel as given and are never logged.
class SignInRequest {
public:
    SignInRequest(std::string userName, std::string password, std::string zone, ParamObject::Ptr params = nullptr);

    const std::string& zone() const { return m_zone; }
    ParamObject::Ptr message() const;  // the frame's map

private:
    std::string m_userName;
    std::string m_password;
    std::string m_zone;
    ParamObject::Ptr m_params;
};

}  // namespace platform
