#include "ui/ClockText.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>

std::string ClockText::hms(double seconds)
{
    // The cast is bounded on both sides: a hostile count must not reach it unchecked.
    constexpr double kMost = std::numeric_limits<int32_t>::max();
    const long long s = seconds > 0 ? static_cast<long long>(std::min(seconds, kMost)) : 0;
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", s / 3600, s % 3600 / 60, s % 60);
    return text;
}
