/*
 * Reads the system's local time through one shared, replaceable clock, which is created on first
 * use and swapped by install().
 */
#include "platform/base/LocalClock.h"

#include <ctime>

namespace platform {

namespace {
std::shared_ptr<const LocalClock>& installed()
{
    static std::shared_ptr<const LocalClock> clock = std::make_shared<LocalClock>();
    return clock;
}
}  // namespace

LocalTime LocalClock::now() const
{
    const std::time_t t = std::time(nullptr);
    std::tm parts{};
    localtime_r(&t, &parts);  // the reentrant form: worker threads may ask too
    LocalTime out;
    out.second = parts.tm_sec;
    out.minute = parts.tm_min;
    out.hour = parts.tm_hour;
    out.day = parts.tm_mday;
    // tm counts months from 0 and years from 1900: 11 and 124 become December 2024.
    out.month = parts.tm_mon + 1;
    out.year = parts.tm_year + 1900;
    out.weekday = parts.tm_wday;
    return out;
}

// The reference is good only while that clock stays installed or otherwise owned.
const LocalClock& LocalClock::instance() { return *installed(); }

void LocalClock::install(std::shared_ptr<const LocalClock> clock)
{
    installed() = clock ? std::move(clock) : std::make_shared<LocalClock>();
}

}  // namespace platform
