#pragma once

#include <cstdint>

#include "platform/base/CountedObject.h"

// A player ate the last discard ("127").
class TALA_EatCardData : public platform::CountedObject {
public:
    static TALA_EatCardData* create();  // autoreleased

    int32_t sfsId = 0;
    int16_t card = 0;
};
