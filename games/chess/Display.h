#pragma once

#include "games/chess/Location.h"

// One cell on the screen; the points stay 0 until the table lays the board out.
struct Display {
    float x = 0.0f;
    float y = 0.0f;
    Location location;
};

using CU_Display = Display;  // the Cờ úp table's name; the same record
