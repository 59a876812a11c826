#pragma once

#include <cstdint>

#include "platform/base/CountedObject.h"

// A draw from the pile ("128").
class TALA_GetCardData : public platform::CountedObject {
public:
    static TALA_GetCardData* create();  // autoreleased

    int32_t sfsId = 0;             // who drew
    bool doubleTime = false;       // the turn timer now runs for twice the turn
    int16_t card = 0;              // -1 when the server did not send it (another player's draw)
};
