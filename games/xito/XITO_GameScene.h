#pragma once

#include "games/xito/XITO_ChangeSettingData.h"
#include "platform/base/CountedObject.h"
#include "platform/view/Sheet.h"

namespace platform {
class Screen;
}

// The Xì tố table; an empty sheet until its screen is built.
class XITO_GameScene : public platform::Sheet {
public:
    static platform::Screen* createScene();

    // --- shared by the table's classes
    static bool isSpec;   // the own client is not seated
    static bool playing;  // a hand is running at the table
    static platform::Retained<XITO_ChangeSettingData> config;  // never empty; time 0 and bet 0 until a table says
};
