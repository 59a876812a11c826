#pragma once

#include "platform/view/Sheet.h"

namespace platform {
class Screen;
}

// The Cờ úp table; an empty sheet until its screen is built.
class CoUpBoard : public platform::Sheet {
public:
    static platform::Screen* createScene();
};
