#include "ui/TourClock.h"

#include "core/GVariables.h"
#include "net/TourData.h"

void TourClock::feed(const TourData& tour, const std::function<void()>& stop, const std::function<void()>& run)
{
    GVariables::tourStatus = tour.status;
    if (tour.status != 1)
        return;
    if (!tour.hasClock()) {
        stop();  // the tournament is still on: nothing ends with the refused time
        return;
    }
    GVariables::timeTour = tour.secondsLeft;
    run();
}
