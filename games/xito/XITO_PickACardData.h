#pragma once

#include <cstdint>

#include "platform/base/CountedObject.h"

// One player's card: the face-up choice ("114"), the hole card shown ("119"), a "127" deal.
class XITO_PickACardData : public platform::CountedObject {
public:
    static XITO_PickACardData* create();  // autoreleased

    int32_t userId = -1;
    int16_t card = -1;  // 0..27, -1 face down
};
