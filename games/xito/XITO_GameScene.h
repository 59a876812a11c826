#pragma once

#include "platform/view/Sheet.h"

namespace platform {
class Screen;
}

// The Xì tố table; an empty sheet until its screen is built.
class XITO_GameScene : public platform::Sheet {
public:
    static platform::Screen* createScene();
};
