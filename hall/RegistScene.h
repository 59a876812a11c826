#pragma once

#include "platform/view/Sheet.h"

namespace platform {
class Screen;
}

// The registration screen; an empty sheet until its screen is built.
class RegistScene : public platform::Sheet {
public:
    static platform::Screen* createScene();
};
