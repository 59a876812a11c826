/*
 * Formats times, zones, money and chat as display text, and turns typed stakes and fractional
 * seconds into bounded integers. The functions share no state and can be called in any order; the
 * integer results are capped at their limits instead of overflowing.
 */
#include "games/chess/ChessText.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "core/Utils.h"

namespace {

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Pads but never cuts: 5 gives "05" and 100 stays "100". A negative would come out as "0-5", so
// clockMS clamps to zero first.
std::string twoDigits(int64_t n) { return (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

std::string ChessText::characterAt(std::string_view text, size_t index)
{
    // i steps from one character start to the next while n counts characters: in "aéb", index 1
    // begins at byte 1 and takes two bytes.
    size_t i = 0;
    for (size_t n = 0; i < text.size(); ++n) {
        size_t end = i + 1;
        while (end < text.size() && isContinuation(static_cast<unsigned char>(text[end])))
            ++end;
        if (n == index)
            return std::string(text.substr(i, end - i));
        i = end;
    }
    return {};
}

std::string ChessText::zoneName(int zone)
{
    switch (zone) {
    case 0: return "Tập sự";
    case 1: return "Đại gia";
    case 2: return "Vip";
    case 3: return "Giải đấu";
    default: return {};
    }
}

std::string ChessText::timeLine(int32_t totalTime, int32_t moveTime)
{
    // Whole minutes only, as the table has always shown them (45 s reads 0:00).
    const std::string total = std::to_string(totalTime / 60) + ":00 - ";
    if (moveTime == 30)
        return total + "00" + ":30s";
    return total + std::to_string(moveTime / 60) + ":00";
}

std::string ChessText::clockMS(int64_t seconds)
{
    if (seconds < 0)
        seconds = 0;
    return twoDigits(seconds / 60) + ":" + twoDigits(seconds % 60);
}

std::string ChessText::general(double value)
{
    // The first call only measures. The extra byte holds the terminator and is trimmed afterwards.
    // %g keeps six significant digits, so 1500000 reads 1.5e+06.
    const int n = std::snprintf(nullptr, 0, "%g", value);
    if (n <= 0)
        return {};
    std::string out(static_cast<size_t>(n) + 1, '\0');
    std::snprintf(out.data(), out.size(), "%g", value);
    out.resize(static_cast<size_t>(n));
    return out;
}

std::string ChessText::chatLine(std::string_view name, std::string_view message)
{
    std::string line;
    line.reserve(name.size() + message.size() + 3);
    line.append("[").append(name).append("]:").append(message);
    return line;
}

std::optional<int32_t> ChessText::parseStake(std::string_view text, int32_t minBet, int32_t maxBet)
{
    if (!Utils::is_number(std::string(text)))
        return std::nullopt;
    int64_t value = 0;
    for (char c : text) {
        // Relies on the check above for digits only; capping at each step keeps the product well
        // inside int64_t however long the text is.
        value = value * 10 + (c - '0');
        if (value > std::numeric_limits<int32_t>::max()) {
            value = std::numeric_limits<int32_t>::max();  // past any bound: the clamp takes it down
            break;
        }
    }
    if (value < minBet)
        value = minBet;
    if (value > maxBet)
        value = maxBet;
    return static_cast<int32_t>(value);
}

int32_t ChessText::wholeSeconds(double seconds)
{
    if (!(seconds > 0))
        return 0;  // NaN and negatives
    // Casting a double beyond int32_t's range is undefined, so the cap must come before the cast.
    if (seconds >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(seconds);
}
