#pragma once

#include <cstdint>
#include <string>

#include "platform/base/CountedObject.h"

// One zone of a game in the remote configuration.
class ZoneData : public platform::CountedObject {
public:
    static ZoneData* create();

    std::string zone;   // the zone name signed in to from the lobby
    std::string host;   // game-server host
    std::string label;  // a second copy of the zone name
    double money = 0;   // minimum chips to enter
    int32_t lv = 0;     // 0 when the game lists no levels
    int32_t port = 0;
};
