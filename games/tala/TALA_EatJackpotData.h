#pragma once

#include <cstdint>

#include "platform/base/CountedObject.h"

// The jackpot won ("125").
class TALA_EatJackpotData : public platform::CountedObject {
public:
    static TALA_EatJackpotData* create();  // autoreleased

    int32_t multiplier = 0;        // in bets
    int32_t sfsId = 0;             // the winner
};
