#pragma once

#include <cstdint>
#include <string>

#include "platform/base/CountedObject.h"
#include "platform/room/PayloadBuffer.h"

// The snapshot of a running game inside "JOIN_ROOM"; its pieces are parsed into the room record.
class DataSpectator : public platform::CountedObject {
public:
    static DataSpectator* create();
    static DataSpectator* decode(platform::PayloadBuffer& buffer);  // Int turnUserId, Text boardJson, Text textA, Text textB

    int32_t turnUserId = 0;  // the player to move
    std::string boardJson;   // the pieces still on the board, as the server wrote them
    std::string textA;       // carried, no table reads it
    std::string textB;       // carried, no table reads it
};

using CU_DataSpectator = DataSpectator;
