#pragma once

#include <cstdint>

#include "platform/base/CountedObject.h"

// One player's sweep flags at the end of a hand (an element of "134"'s second text).
class BINH_UserDataSap : public platform::CountedObject {
public:
    static BINH_UserDataSap* create();

    int32_t sfsId = 0;
    bool thuacalang = false;      // loses to every other player
    bool thangcalang = false;     // beats every other player
    bool xinthuacalang = false;   // carried, not used
};
