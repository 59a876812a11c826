#pragma once

#include <memory>

namespace platform {

// Broken-down local time (screenshot names). Tests install a fixed clock.
struct LocalTime {
    int second = 0;
    int minute = 0;
    int hour = 0;
    int day = 1;       // of the month, 1..31
    int month = 1;     // 1..12
    int year = 1970;
    int weekday = 4;   // 0 Sunday
};

class LocalClock {
public:
    virtual ~LocalClock() = default;
    virtual LocalTime now() const;

    static const LocalClock& instance();
    static void install(std::shared_ptr<const LocalClock> clock);  // none restores the system clock
};

}  // namespace platform
