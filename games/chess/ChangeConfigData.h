#pragma once

#include <cstdint>

#include "platform/base/CountedObject.h"
#include "platform/room/PayloadBuffer.h"

// "requestSetNewConfigRs": the table's new configuration.
class ChangeConfigData : public platform::CountedObject {
public:
    static ChangeConfigData* create();
    static ChangeConfigData* decode(platform::PayloadBuffer& buffer);  // Int bet, Int totalTime, Int moveTime

    int32_t bet = 0;        // chips
    int32_t totalTime = 0;  // seconds
    int32_t moveTime = 0;   // seconds
};

using CU_ChangeConfigData = ChangeConfigData;
