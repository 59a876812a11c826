#pragma once

#include <cstdint>
#include <string>

#include "platform/base/CountedObject.h"

// One lobby room of the room list.
class SFSRoomData : public platform::CountedObject {
public:
    static SFSRoomData* create();

    std::string name;
    int32_t userCount = 0;
    int32_t number = 0;  // 1-based position in the list
};
