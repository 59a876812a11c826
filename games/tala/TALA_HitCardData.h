#pragma once

#include <cstdint>

#include "platform/base/CountedObject.h"

// A discard ("126").
class TALA_HitCardData : public platform::CountedObject {
public:
    static TALA_HitCardData* create();  // autoreleased

    int32_t sfsId = 0;             // who discarded
    int16_t card = 0;
    int32_t nextSfsId = 0;         // whose turn comes next
    bool doubleTime = false;
    bool canEat = false;           // the next player may eat it; false when not sent
};
