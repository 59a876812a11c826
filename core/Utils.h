#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Money texts and small parsing helpers shared by every screen.
class Utils {
public:
    // --- money
    static std::string AddCommas(double amount);       // "1.234.567", keeps a fraction: "1.234.5"
    static std::string formatCurrency(double amount);  // "1,234,567", whole units, rounded to the cent first
    static std::string printDecimal(double value, int decimals);  // "%.*f" of any length
    static std::string groupDigits(const std::string& digits, char separator);  // before each 3 from the right

    // --- parsing outside text
    static bool is_number(const std::string& text);   // ASCII digits only, not empty
    // Leading decimal digits (an optional sign first) as int32; empty, non-numeric or
    // overflowing text gives the fallback. Never throws.
    static int32_t toInt(std::string_view text, int32_t fallback = 0);
};
