#pragma once

#include "platform/view/Sheet.h"

namespace platform {
class Screen;
}

// The zone chooser; an empty sheet until its screen is built.
class OVChooseZoneScene : public platform::Sheet {
public:
    static platform::Screen* createScene();
};
