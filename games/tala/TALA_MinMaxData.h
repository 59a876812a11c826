#pragma once

#include <cstdint>

#include "platform/base/CountedObject.h"

// The bets the table allows ("115").
class TALA_MinMaxData : public platform::CountedObject {
public:
    static TALA_MinMaxData* create();  // autoreleased

    int32_t minBet = 0;
    int32_t maxBet = 0;
};
