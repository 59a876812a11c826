#pragma once

#include <cstdint>

struct Display;

// The mark of what stands on a cell. −1 hides the cell from every rule, whatever
// stands there; any other id is only a mark that something may (the lookups scan the pieces).
struct BoardCell {
    Display* display = nullptr;
    int32_t pieceId = -1;
};
