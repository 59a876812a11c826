#pragma once

#include <cstdint>

// A cell of the chess board: file x 0 to 8, row y 0 to 9.
struct Location {
    int32_t x = 0;
    int32_t y = 0;

    bool equals(const Location* other) const { return other && other->x == x && other->y == y; }
};

using CU_Location = Location;  // the Cờ úp table's name; the same cell
