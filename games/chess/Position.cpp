#include "games/chess/Position.h"

const std::array<int32_t, Position::kSize>& Position::table()
{
    static const std::array<int32_t, kSize> cells = [] {
        std::array<int32_t, kSize> t{};
        for (int x = 0; x < 9; ++x)
            for (int y = 0; y < 10; ++y)
                t[static_cast<std::size_t>(indexOf(x, y))] = 1;
        return t;
    }();
    return cells;
}

bool Position::inBoard(int64_t index)
{
    return index >= 0 && index < kSize && table()[static_cast<std::size_t>(index)] == 1;
}

bool Position::inBoard(int64_t x, int64_t y)
{
    // Server cells may be anything; only the margin the generator reaches is in the table.
    if (x < -3 || x > 12 || y < -3 || y > 12)
        return false;
    return inBoard(indexOf(x, y));
}
