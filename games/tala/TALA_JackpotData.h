#pragma once

#include <cstdint>

#include "platform/base/CountedObject.h"

// A payment into the jackpot ("124").
class TALA_JackpotData : public platform::CountedObject {
public:
    static TALA_JackpotData* create();  // autoreleased

    int32_t multiplier = 0;        // the jackpot's new value, in bets
    int32_t valueA = 0;            // carried, not shown
    int32_t payerSfsId = 0;
    int32_t amount = 0;            // chips paid in
};
