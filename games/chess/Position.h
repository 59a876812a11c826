#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The 16-wide in-board table: 1 on the 90 cells, 0 on the margin of three files
// and three rows around them, so a candidate up to two cells off still reads 0.
class Position {
public:
    static constexpr int kSize = 256;

    static bool inBoard(int64_t index);         // false outside the table as well
    static bool inBoard(int64_t x, int64_t y);  // any x, y: hostile cells answer false
    static constexpr int64_t indexOf(int64_t x, int64_t y) { return (y + 3) * 16 + x + 3; }

private:
    static const std::array<int32_t, kSize>& table();
};

using CU_Position = Position;  // the Cờ úp table's name; the same table
