#pragma once

#include <cstdint>
#include <string>

namespace platform {

// A room as the game server names it: its id there and its name.
struct RoomInfo {
    int32_t id = -1;  // -1: none
    std::string name;
    bool valid() const { return id >= 0; }
};

}  // namespace platform
