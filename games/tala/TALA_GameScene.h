#pragma once

#include "platform/view/Sheet.h"

namespace platform {
class Screen;
}

// The Tá lả table; an empty sheet until its screen is built.
class TALA_GameScene : public platform::Sheet {
public:
    static platform::Screen* createScene();
};
