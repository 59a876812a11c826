#pragma once

#include "platform/view/Sheet.h"

namespace platform {
class Screen;
}

// The table lobby; an empty sheet until its screen is built.
class LobbyScene : public platform::Sheet {
public:
    static platform::Screen* createScene();
};
