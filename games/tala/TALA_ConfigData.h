#pragma once

#include <cstdint>

#include "platform/base/CountedObject.h"

// New table settings ("110"). Counted like every record: an observer that keeps it retains it.
class TALA_ConfigData : public platform::CountedObject {
public:
    static TALA_ConfigData* create();  // autoreleased

    int32_t turnSeconds = 0;   // second on the wire, after bet
    int32_t bet = 0;
    bool hasJackpot = false;
    bool isLocked = false;     // the table has a password
};
