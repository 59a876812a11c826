#pragma once

#include "hall/HallArt.h"

namespace halltest {

// Pictures of the sizes the hall's art has, so a layout built by its formulas
// lays out as on a device.
inline void addHallArt() { HallArt::installStandIns(); }

}  // namespace halltest
