#pragma once

#include <cstdint>

#include "platform/base/CountedObject.h"
#include "platform/room/PayloadBuffer.h"

// The tournament clock of "timetour_rs" and "3".
class TourData : public platform::CountedObject {
public:
    static TourData* create();
    static TourData* decode(platform::PayloadBuffer& buffer);  // autoreleased, or none when short

    int32_t status = 0;        // 1: a tournament is running
    double secondsLeft = 0;    // read only when status >= 0
};
