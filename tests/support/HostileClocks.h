/*
 * Supplies a shared table of clock values, each with the answer a clock should give, for tests to
 * loop over.
 */
#pragma once

#include <cmath>
#include <limits>
#include <vector>

#include "net/TourData.h"

// Tournament times a hostile server may send, and whether a clock may count them.
struct HostileClock {
    const char* why;
    double seconds;
    bool counts;
};

inline const std::vector<HostileClock>& hostileClocks()
{
    // Built once and handed out by reference. The last two limits are one second apart: the
    // longest clock counts, one more does not.
    static const std::vector<HostileClock> cases = {
        {"not a number", std::nan(""), false},
        {"plus infinity", std::numeric_limits<double>::infinity(), false},
        {"minus infinity", -std::numeric_limits<double>::infinity(), false},
        {"past any integer", 1e19, false},
        {"just past the longest clock", TourData::kLongestClock + 1, false},
        {"negative", -5, false},
        {"the longest clock", TourData::kLongestClock, true},
    };
    return cases;
}
