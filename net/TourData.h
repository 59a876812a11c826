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

    // Every clock fed from the server asks this first: NaN, an infinity or a value outside
    // 0 … kLongestClock is a server fault, and the clock shows nothing and stops.
    static constexpr double kLongestClock = 1e7;  // seconds, about 115 days
    static bool fitsClock(double seconds) { return seconds >= 0 && seconds <= kLongestClock; }  // false for NaN
    bool hasClock() const { return status == 1 && fitsClock(secondsLeft); }
};
