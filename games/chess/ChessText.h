#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The chess tables' small text rules, kept apart so every cut and format is one place.
// Cuts never split a UTF-8 character and never read past the text.
class ChessText {
public:
    static std::string characterAt(std::string_view text, size_t index);  // the index-th character, or ""

    static std::string zoneName(int zone);                    // "" for a zone that has none
    static std::string timeLine(int32_t totalTime, int32_t moveTime);     // "10:00 - 1:00", "5:00 - 00:30s"
    static std::string clockMS(int64_t seconds);              // 05:00, 100:00; the players' clocks
    static std::string general(double value);                 // printf's %g, as the result rows show money
    static std::string chatLine(std::string_view name, std::string_view message);  // "[name]:message"

    // A stake typed by the owner: ASCII digits only, then held within [minBet, maxBet]
    // (the upper bound wins when they cross). None for any other text; never overflows.
    static std::optional<int32_t> parseStake(std::string_view text, int32_t minBet, int32_t maxBet);
    static int32_t wholeSeconds(double seconds);              // cut toward zero into [0, INT32_MAX]; NaN is 0
};
