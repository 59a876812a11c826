/*
 * Pins the text that the money formatters give for ordinary, rounded, negative, huge and
 * non-finite amounts, and checks number parsing and screen-relative sizes as well. Most tests walk
 * a table of inputs and expected texts. The random test instead builds its expected text from
 * printDecimal and groupDigits, so AddCommas is compared with a second way of reaching the same
 * result. The size test needs a live host, because the fractions are taken of its visible area.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "core/Utils.h"
#include "games/xito/XITO_Utility.h"
#include "platform/testing/TestHost.h"
#include "platform/view/ViewElement.h"

// The dot-grouped amounts "%f" would write, rounding included, over the values screens meet.
TEST(MoneyFormat, AddCommasWritesWhatSixDecimalsGive)
{
    const struct {
        double amount;
        const char* text;
    } cases[] = {
        {0, "0"},
        {-0.0, "-0"},
        {1, "1"},
        {-1, "-1"},
        {999, "999"},
        {-999, "-999"},
        {1000, "1.000"},
        {-1000, "-1.000"},
        {999999, "999.999"},
        {1000000, "1.000.000"},
        {1e15, "1.000.000.000.000.000"},
        {-1e15, "-1.000.000.000.000.000"},
        {1e15 + 0.25, "1.000.000.000.000.000.25"},
        {9007199254740993.0, "9.007.199.254.740.992"},  // 2^53 + 1 is stored as 2^53
        {1e20, "100.000.000.000.000.000.000"},
        {0.1, "0.1"},
        {0.0000004, "0"},
        {0.0000005, "0"},  // just below half a millionth
        {0.0000015, "0.000002"},
        {2.0000005, "2.000001"},
        {1234.0000001, "1.234"},
        {999999.9999996, "1.000.000"},
        {-0.5, "-0.5"},
        {1500.5, "1.500.5"},
        {123456.789, "123.456.789"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Utils::AddCommas(c.amount), c.text);
    }
}

// Against the text "%f" itself gives, grouped, over amounts of every size.
TEST(MoneyFormat, AddCommasMatchesPrintfOverRandomAmounts)
{
    // Prints six decimals, cuts trailing zeros and then a bare point, and groups the whole part
    // alone. 1500.5 becomes "1500.500000", then the fraction ".5", then "1.500.5". A negative
    // amount is printed without its sign, so groupDigits sees digits only. -0.0 is not below zero
    // and goes to printDecimal as it is.
    const auto reference = [](double x) {
        std::string sign = x < 0 ? "-" : "";
        const std::string fixed = Utils::printDecimal(x < 0 ? -x : x, 6);
        const size_t point = fixed.find('.');
        std::string fraction = fixed.substr(point);
        while (fraction.size() > 1 && fraction.back() == '0')
            fraction.pop_back();
        if (fraction == ".")
            fraction.clear();
        return sign + Utils::groupDigits(fixed.substr(0, point), '.') + fraction;
    };
    // The fixed seed repeats the same amounts on each run, so a failure can be reproduced; the
    // hexfloat message gives the exact double.
    std::mt19937_64 rng(33);
    std::uniform_real_distribution<double> exponent(-8, 18);
    for (int i = 0; i < 200000; ++i) {
        // A uniform exponent spreads the amounts evenly over sizes from 1e-8 to 1e18, where a
        // uniform amount would almost never be small.
        double x = std::pow(10.0, exponent(rng));
        if (i % 3 == 0)
            x = std::round(x * 100) / 100;  // cents, as balances are
        if (i % 2)
            x = -x;
        ASSERT_EQ(Utils::AddCommas(x), reference(x)) << std::hexfloat << x;
    }
}

// The three formatters differ on purpose; each screen keeps to its own.
TEST(MoneyFormat, EdgeTableAcrossTheThreeFormatters)
{
    // Rows near a rounding edge show the differences. 999.6 is "999" in formatCurrency but "1000"
    // in ConvertMoneyS, which has no separator there although 1000 itself gives "1,000".
    // ConvertMoneyS also leaves negative amounts ungrouped, while the other two group them.
    const struct {
        double amount;
        const char* addCommas;
        const char* formatCurrency;
        const char* convertMoneyS;
    } cases[] = {
        {0, "0", "0", "0"},
        {999, "999", "999", "999"},
        {1000, "1.000", "1,000", "1,000"},
        {1234567, "1.234.567", "1,234,567", "1,234,567"},
        {1234.5, "1.234.5", "1,234", "1,234"},
        {-5000, "-5.000", "-5,000", "-5000"},
        {-1234567.25, "-1.234.567.25", "-1,234,567", "-1234567"},
        {0.25, "0.25", "0", "0"},
        {12.3456789, "12.345679", "12", "12"},
        {999.996, "999.996", "1,000", "1000"},
        {100000000, "100.000.000", "100,000,000", "100,000,000"},  // no 32-bit wrap
        {999.6, "999.6", "999", "1000"},
        {0.5, "0.5", "0", "0"},  // "%.0f" rounds half to even
        {1.5, "1.5", "1", "2"},
        {5e12, "5.000.000.000.000", "5,000,000,000,000", "5,000,000,000,000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(Utils::AddCommas(c.amount), c.addCommas);
        EXPECT_EQ(Utils::formatCurrency(c.amount), c.formatCurrency);
        EXPECT_EQ(XITO_Utility::ConvertMoneyS(c.amount), c.convertMoneyS);
    }
}

TEST(MoneyFormat, AmountsNoScreenShouldSeeStayReadable)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (double x : {nan, inf, -inf}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(Utils::AddCommas(x), "0");
        EXPECT_EQ(Utils::formatCurrency(x), "0");
        EXPECT_EQ(XITO_Utility::ConvertMoneyS(x), "0");
    }
    // 1e300 has 301 digits, so the leading group holds one digit and the text starts "1.00".
    const std::string huge = Utils::AddCommas(1e300);
    EXPECT_EQ(huge.substr(0, 4), "1.00");
    EXPECT_GT(huge.size(), 300u) << "every digit of %f, no fixed buffer";
    // 301 digits take a separator after each group of three but the last: (301 - 1) / 3 = 100.
    EXPECT_EQ(XITO_Utility::ConvertMoneyS(1e300).size(), 301u + 100u);
    EXPECT_EQ(Utils::formatCurrency(1e300), "184,467,440,737,095,516") << "clamped, not wrapped";
    EXPECT_EQ(Utils::AddCommas(-0.0), "-0");
}

TEST(MoneyFormat, LongFormAboveThirtyTwoBits)
{
    // The largest row, 2^63 - 1, has no exact double; the nearest ends in 808. Its text therefore
    // holds only while a long is formatted as an integer.
    const struct {
        long amount;
        const char* text;
    } cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {-123456, "-123456"},
        {4294967296L, "4,294,967,296"},
        {9223372036854775807L, "9,223,372,036,854,775,807"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(XITO_Utility::ConvertMoneyS(c.amount), c.text);
    }
}

TEST(Utils, IsNumberAndToInt)
{
    // is_number accepts digits alone, so a sign, a space or an empty text fails it. toInt is
    // looser: it skips a leading space, takes a sign and stops at the first other character. It
    // returns the fallback, here -7, when no digits are found or the value does not fit 32 bits,
    // so a text can pass is_number and still give -7.
    const struct {
        const char* text;
        bool number;
        int32_t value;
    } cases[] = {
        {"123", true, 123},
        {"", false, -7},
        {"12a", false, 12},
        {"-5", false, -5},
        {" 5", false, 5},
        {"abc", false, -7},
        {"2147483647", true, 2147483647},
        {"2147483648", true, -7},
        {"-2147483648", false, -2147483647 - 1},
        {"123456789012345678901234567890", true, -7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Utils::is_number(c.text), c.number);
        EXPECT_EQ(Utils::toInt(c.text, -7), c.value);
    }
}

TEST(XITO_Utility, SizesAreFractionsOfTheVisibleArea)
{
    platform::testing::TestHost host({1280, 720});
    // The visible height is 640, so the width is 1280 * 640 / 720 = 1137.78 and half of it is
    // 568.89.
    EXPECT_NEAR(XITO_Utility::ScreenWidth(0.5f), 568.89f, 0.01f);
    EXPECT_FLOAT_EQ(XITO_Utility::ScreenHeight(0.25f), 160.0f);

    platform::Retained<platform::ViewElement> e(platform::ViewElement::create());
    e->setContentSize({100, 50});
    // A tenth of the width, 113.78, over the content width of 100 gives 1.1378; only the x scale
    // changes.
    XITO_Utility::ScaleWidth(e.get(), 0.1f);
    EXPECT_NEAR(e->getScaleX(), 1.1378f, 1e-3f);
    EXPECT_FLOAT_EQ(e->getScaleY(), 1.0f);
    XITO_Utility::ScaleHeight(e.get(), 0.5f);
    EXPECT_FLOAT_EQ(e->getScaleY(), 6.4f);
    // Sets both axes from the width: 227.56 / 100 = 2.2756, replacing the 6.4 set on y.
    XITO_Utility::ScaleByWidth(e.get(), 0.2f);
    EXPECT_NEAR(e->getScaleX(), 2.2756f, 1e-3f);
    EXPECT_EQ(e->getScaleX(), e->getScaleY());

    e->setContentSize({0, 0});  // an element without a size keeps its scale
    XITO_Utility::ScaleByWidth(e.get(), 0.2f);
    EXPECT_NEAR(e->getScaleX(), 2.2756f, 1e-3f);
}
