#pragma once

#include <cstdint>

#include "platform/base/CountedObject.h"

// An ăn láo penalty notice ("134").
class TALA_AnLaoData : public platform::CountedObject {
public:
    static TALA_AnLaoData* create();  // autoreleased

    int32_t sfsId = 0;
};
