#pragma once

#include "platform/view/Sheet.h"

namespace platform {
class Screen;
}

// The Mậu binh table; an empty sheet until its screen is built.
class BINH_GameScene : public platform::Sheet {
public:
    static platform::Screen* createScene();
};
