#pragma once

#include "platform/view/Sheet.h"

namespace platform {
class Screen;
}

// The Tiến lên miền Nam table; an empty sheet until its screen is built.
class TLMN_GameScene : public platform::Sheet {
public:
    static platform::Screen* createScene();
};
