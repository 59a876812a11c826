#pragma once

#include <cstdint>

#include "platform/base/CountedObject.h"
#include "platform/room/PayloadBuffer.h"

// "117": the range a table owner may set the stake to.
class DataMaxMin : public platform::CountedObject {
public:
    static DataMaxMin* create();
    static DataMaxMin* decode(platform::PayloadBuffer& buffer);  // Int max, then Int min

    int32_t min = 0;
    int32_t max = 0;  // first on the wire
};

using CU_DataMaxMin = DataMaxMin;
