/*
 * Reads a text of up to three comma-separated numbers into a fixed array that starts as zeros.
 * parseSoChi moves one index through the text and readValue advances it past each number it
 * accepts, so the first missing comma or unreadable value ends the parse and keeps what was read
 * before it.
 */
#include "games/binh/BINH_UserDataCompare.h"

#include <cstddef>
#include <limits>

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

void skipSpaces(std::string_view text, size_t& at)
{
    while (at < text.size() && isSpace(text[at]))
        ++at;
}

// One signed decimal at `at`, spaces first; false (at unchanged) when no digit follows.
bool readValue(std::string_view text, size_t& at, int32_t& value)
{
    size_t i = at;
    skipSpaces(text, i);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    if (i >= text.size() || text[i] < '0' || text[i] > '9')
        return false;
    // Accumulate the magnitude up to just past int32, so any length of digits is safe.
    constexpr int64_t kCap = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    int64_t magnitude = 0;
    // Digits past the cap are consumed but not added, so the index still lands on the comma. For
    // 99999999999 the tenth digit gives 9999999999, the last is skipped, and the result is held at
    // 2147483647.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        if (magnitude < kCap)
            magnitude = magnitude * 10 + (text[i] - '0');
    if (magnitude > kCap)
        magnitude = kCap;
    const int64_t signedValue = negative ? -magnitude : magnitude;
    if (signedValue > std::numeric_limits<int32_t>::max())
        value = std::numeric_limits<int32_t>::max();
    else
        value = static_cast<int32_t>(signedValue);  // -kCap is INT32_MIN exactly
    at = i;
    return true;
}

}  // namespace

BINH_UserDataCompare* BINH_UserDataCompare::create() { return platform::autoreleased<BINH_UserDataCompare>(); }

std::array<int32_t, 3> BINH_UserDataCompare::parseSoChi(std::string_view text)
{
    std::array<int32_t, 3> values = {0, 0, 0};
    size_t at = 0;
    for (size_t k = 0; k < values.size(); ++k) {
        // The comma must directly follow the digits, since spaces are skipped only before a value:
        // "7 ,8,9" gives {7, 0, 0}.
        if (k > 0) {
            if (at >= text.size() || text[at] != ',')
                break;
            ++at;
        }
        if (!readValue(text, at, values[k]))
            break;
    }
    return values;
}
