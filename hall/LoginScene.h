#pragma once

#include "platform/view/Sheet.h"

namespace platform {
class Screen;
}

// The sign-in screen; an empty sheet until its screen is built.
class LoginScene : public platform::Sheet {
public:
    static platform::Screen* createScene();
};
