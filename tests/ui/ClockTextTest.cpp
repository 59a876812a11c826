#include "ui/ClockText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(ClockText, WholeSecondsAsHoursMinutesSecondsNeverNegative)
{
    const double kInf = std::numeric_limits<double>::infinity();
    const struct {
        double seconds;
        const char* shown;
    } cases[] = {
        {3725, "01:02:05"},  {3724, "01:02:04"},    {3723, "01:02:03"},
        {59, "00:00:59"},    {65, "00:01:05"},      {725, "00:12:05"},
        {6000, "01:40:00"},  {36000, "10:00:00"},   {360000, "100:00:00"},  // the hours take what digits they need
        {100.5, "00:01:40"}, {59.9, "00:00:59"},    {0.5, "00:00:00"},      // a fraction is dropped, not rounded
        {0, "00:00:00"},     {-0.5, "00:00:00"},    {-3, "00:00:00"},
        {-3600, "00:00:00"}, {-3725, "00:00:00"},
        {std::nan(""), "00:00:00"}, {-kInf, "00:00:00"},
        {kInf, "596523:14:07"}, {1e19, "596523:14:07"},  // held at the largest Int, never an overflowed cast
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(ClockText::hms(c.seconds), c.shown);
    }
}
