#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/base/CountedObject.h"

// One lobby room of the room list.
class SFSRoomData : public platform::CountedObject {
public:
    static SFSRoomData* create();
    // Every room list makes new ones and drops the last: their blocks are reused.
    static void* operator new(size_t size);
    static void operator delete(void* block, size_t size);

    std::string name;
    int32_t userCount = 0;
    int32_t number = 0;  // 1-based position in the list
};
