#pragma once

#include <cstdint>
#include <string>

#include "platform/room/ParamObject.h"

namespace peer {

// One message a client sent to the game-server peer, as tests read it back.
struct PeerRequest {
    std::string kind;                 // "signIn", "ext", "publicMsg", "ping"
    int32_t userId = -1;              // -1 before sign-in
    std::string zone;                 // signIn
    std::string command;              // ext
    int32_t roomId = -1;              // ext with a room, publicMsg
    std::string message;              // publicMsg
    platform::ParamObject::Ptr params;  // signIn and ext params, publicMsg data; never printed
    bool hasData = false;             // ext: a buffer under "d"
    platform::PayloadBuffer::Bytes data;
};

}  // namespace peer
