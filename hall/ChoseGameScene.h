#pragma once

#include "platform/view/Sheet.h"

namespace platform {
class Screen;
}

// The game chooser; an empty sheet until its screen is built.
class ChoseGameScene : public platform::Sheet {
public:
    static platform::Screen* createScene();
};
