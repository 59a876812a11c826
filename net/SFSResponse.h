#pragma once

#include <string>

#include "platform/room/PayloadBuffer.h"

// Decodes every response that arrives while no table is showing, updates the
// own record where the command says so, and posts it under its command text.
class SFSResponse {
public:
    void parse(const std::string& command, const platform::PayloadBuffer::Ptr& buffer);

    // "client_getMarka_rs": the one double into GVariables::m_Marka; false (nothing
    // written) for a short record or a balance that is not a finite number.
    static bool readMarka(platform::PayloadBuffer& buffer);
};
