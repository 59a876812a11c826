#pragma once

#include "platform/view/Sheet.h"

namespace platform {
class Screen;
}

// The Sâm table; an empty sheet until its screen is built.
class SAM_GameScene : public platform::Sheet {
public:
    static platform::Screen* createScene();
};
