#pragma once

#include <string>

#include "tools/peer/PeerRequest.h"

namespace peer {

// One JSON line per request for the peer's --log file. Sign-in and request
// params are given by key only and data by length: they carry session ids
// and table passwords.
class PeerRequestLog {
public:
    static std::string line(const PeerRequest& request);
};

}  // namespace peer
