#pragma once

#include <functional>

class TourData;

// A table's tournament clock fed by the server's report ("timetour_rs").
class TourClock {
public:
    // Records the status; while a tournament runs, its time is kept and `run` starts the clock,
    // or, being a time no clock can show, is refused and `stop` leaves none shown and none counting.
    static void feed(const TourData& tour, const std::function<void()>& stop, const std::function<void()>& run);
};
