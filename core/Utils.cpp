/*
 * Turns amounts into display text and outside text into numbers, with no state kept between calls.
 * formatCurrency takes the sign off, rounds, and lets groupDigits place the separators, while
 * AddCommas does its own grouping because it also keeps a fraction. Input that cannot be shown or
 * read gives a plain value, "0" or the caller's fallback, instead of an error.
 */
#include "core/Utils.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string_view>

std::string Utils::printDecimal(double value, int decimals)
{
    // Sized first: "%f" of 1e300 has over 300 digits.
    const int n = std::snprintf(nullptr, 0, "%.*f", decimals, value);
    if (n <= 0)
        return "0";
    // One byte more than the text, for the terminator snprintf writes; the resize below drops it.
    std::string text(static_cast<size_t>(n) + 1, '\0');
    std::snprintf(text.data(), text.size(), "%.*f", decimals, value);
    text.resize(static_cast<size_t>(n));
    return text;
}

// Counts each character as a digit, so a sign must come off first: "-123" would become "-,123".
std::string Utils::groupDigits(const std::string& digits, char separator)
{
    std::string out;
    out.reserve(digits.size() + digits.size() / 3);
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        // For "1234567" n is 7, so separators go before i = 1 and i = 4. The i > 0 test keeps one
        // from leading "123".
        if (i > 0 && (n - i) % 3 == 0)
            out.push_back(separator);
        out.push_back(digits[i]);
    }
    return out;
}

namespace {

// "-" for a negative amount, which becomes its magnitude.
std::string takeSign(double& amount)
{
    if (amount >= 0)
        return "";
    amount = -amount;
    return "-";
}

}  // namespace

std::string Utils::AddCommas(double amount)
{
    if (!std::isfinite(amount))
        return "0";
    const bool negative = amount < 0;
    if (negative)
        amount = -amount;
    // The digits "%f" gives, rounding included, without printf's cost: every lobby tile writes one.
    char fixed[400];  // the largest double has 309 digits before the point
    // Six decimals at most: -1234.5 is written as "1234.500000", its zeros are trimmed to ".5",
    // and the result is "-1.234.5".
    const std::to_chars_result written =
        std::to_chars(fixed, fixed + sizeof fixed, amount, std::chars_format::fixed, 6);
    if (written.ec != std::errc())
        return "0";
    const std::string_view digits(fixed, static_cast<size_t>(written.ptr - fixed));
    const size_t point = digits.find('.');
    const std::string_view whole = digits.substr(0, point);
    std::string_view fraction = point == std::string_view::npos ? std::string_view() : digits.substr(point);
    while (fraction.size() > 1 && fraction.back() == '0')
        fraction.remove_suffix(1);
    // A fraction of zeros alone has shrunk to its point, which goes too.
    if (fraction == ".")
        fraction = {};
    std::string out;
    out.reserve(1 + whole.size() + whole.size() / 3 + fraction.size());
    if (negative)
        out.push_back('-');
    for (size_t i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0)
            out.push_back('.');
        out.push_back(whole[i]);
    }
    out.append(fraction);
    return out;
}

std::string Utils::formatCurrency(double amount)
{
    if (!std::isfinite(amount))
        return "0";
    const std::string sign = takeSign(amount);
    // 64-bit cents: the old 32-bit count wrapped every amount above about 42.9 million.
    constexpr double kMaxCents = static_cast<double>(std::numeric_limits<uint64_t>::max());
    // Half a cent is added and the rest cut off: 1234.996 becomes 123500 cents and shows 1,235,
    // while 1234.994 becomes 123499 and shows 1,234.
    const double cents = amount * 100.0 + 0.5;
    // Casting a double beyond the range of uint64_t is undefined, so larger amounts stop at the
    // cap.
    const uint64_t whole = cents >= kMaxCents ? std::numeric_limits<uint64_t>::max() / 100
                                              : static_cast<uint64_t>(cents) / 100;
    return sign + groupDigits(std::to_string(whole), ',');
}

// Says nothing of size: a text of twenty digits passes, though toInt would give its fallback.
bool Utils::is_number(const std::string& text)
{
    if (text.empty())
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// Reading stops at the first character that is not a digit, so "12abc" gives 12.
int32_t Utils::toInt(std::string_view text, int32_t fallback)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    const size_t first = i;
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Lets 2147483648 through because a minus sign may still make it the lowest int32; the
        // range test below refuses it without one. Leaving early also keeps value from
        // overflowing.
        if (value > static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1)
            return fallback;
    }
    if (i == first)
        return fallback;
    if (negative)
        value = -value;
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        return fallback;
    return static_cast<int32_t>(value);
}
