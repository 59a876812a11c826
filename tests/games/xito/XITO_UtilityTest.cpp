#include "games/xito/XITO_Utility.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "ui/ClockText.h"

namespace {

const double kNan = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

}  // namespace

// The summary cuts names at 8 bytes with "...": a cut inside a Vietnamese letter would hand
// broken text to the labels.
TEST(XitoNames, CutsFallOnWholeCharacters)
{
    const struct {
        std::string name;
        std::string shown;
    } summary[] = {
        {"An", "An"},
        {"abcdefghij", "abcdefghij"},     // 10 bytes stay whole
        {"abcdefghijk", "abcdefgh..."},
        {"Hoàng Đức Anh", "Hoàng ..."},  // byte 8 is inside "Đ"
        {"Đỗ Văn", "Đỗ Văn"},              // 10 bytes
        {"Trần Thị", "Trần T..."},
    };
    for (const auto& c : summary) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(XITO_Utility::SummaryName(c.name), c.shown);
    }
}

TEST(XitoTourClock, ShowsWholeSecondsAndEndsAtZeroOrBelow)
{
    const struct {
        double seconds;
        const char* shown;
        bool ended;
    } cases[] = {
        {3725, "01:02:05", false},
        {3724, "01:02:04", false},
        {100.5, "00:01:40", false},
        {0.5, "00:00:00", false},
        {0, "00:00:00", true},
        {-0.5, "00:00:00", true},     // a fraction steps past zero, never onto it
        {-3725, "00:00:00", true},
        {360000, "100:00:00", false},
        {kNan, "00:00:00", true},
        {-kInf, "00:00:00", true},
        {kInf, "596523:14:07", false},  // held at the largest Int
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(ClockText::hms(c.seconds), c.shown);
        EXPECT_EQ(XITO_Utility::TourEnded(c.seconds), c.ended);
    }

    // The clock lowers by one a second: from a fractional start it still ends, once.
    double left = 2.5;
    int ticks = 0;
    while (!XITO_Utility::TourEnded(left) && ticks < 10) {
        left -= 1;
        ++ticks;
    }
    EXPECT_EQ(ticks, 3);
}

TEST(XitoSettingsFields, TheTimeKeyIsReadWholeAndTheBetWithinAnInt)
{
    const struct {
        const char* key;
        int32_t seconds;
    } keys[] = {
        {"10", 10}, {"15", 15}, {"20", 20},
        {"120", 0}, {"5", 0}, {"", 0}, {"15s", 0}, {"1", 0}, {"10 ", 0}, {"-10", 0},
    };
    for (const auto& c : keys) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(XITO_Utility::TurnSeconds(c.key), c.seconds);
    }

    const struct {
        const char* text;
        std::optional<int32_t> bet;
    } bets[] = {
        {"2000", 2000}, {"500", 500}, {"0", 0}, {"00012", 12}, {"2147483647", 2147483647},
        {"2147483648", std::nullopt}, {"9999999999", std::nullopt}, {"2e3", std::nullopt},
        {"", std::nullopt}, {"-5", std::nullopt}, {" 5", std::nullopt}, {"1.000", std::nullopt},
    };
    for (const auto& c : bets) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(XITO_Utility::ParseBet(c.text), c.bet);
    }
}
