#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/CountedObject.h"

// A player declared Ù ("140").
class TALA_UData : public platform::CountedObject {
public:
    static TALA_UData* create();  // autoreleased

    int32_t winnerSfsId = 0;
    int32_t payerSfsId = 0;        // pays for everybody (đền), or an id of nobody at the table
    int16_t kind = 0;              // 20 Ù, 21 Ù tròn, 22 Ù khan, 23 đền, 24 đền tròn
    std::vector<int16_t> cards;    // the winner's cards, -1 between melds
};
