#pragma once

#include "platform/view/Sheet.h"

namespace platform {
class Screen;
}

// The Cờ tướng table; an empty sheet until its screen is built.
class CoTuongBoard : public platform::Sheet {
public:
    static platform::Screen* createScene();
};
