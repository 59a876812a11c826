#pragma once

#include <string>

// The tournament clock as every table shows it: whole seconds as "HH:MM:SS",
// the hours as many digits as they need.
class ClockText {
public:
    // NaN and counts at or below zero show "00:00:00"; a count past the largest Int is held there.
    static std::string hms(double seconds);
};
