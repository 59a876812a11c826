#pragma once

#include "platform/view/Sheet.h"

namespace platform {
class Screen;
}

// The news board; an empty sheet until its screen is built.
class NewsBroad : public platform::Sheet {
public:
    static platform::Screen* createScene();
};
