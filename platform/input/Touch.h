#pragma once

#include "platform/view/Geometry.h"

namespace platform {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// One finger, in design coordinates.
struct Touch {
    int id = 0;
    Point2 location;          // now
    Point2 previous;          // at the last event
    Point2 start;             // where it began
    Point2 delta() const { return location - previous; }
};

// Key codes as the device reports them.
enum KeyCode : int {
    kKeyBack = 6,
    kKeyReturn = 35,
    kKeyTab = 61,         // a desktop's keyboard: the next text field
    kKeyBackTab = 1061,   // Shift+Tab: the one before
};

}  // namespace platform
