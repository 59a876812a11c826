#pragma once

#include <cstdint>

#include "platform/base/CountedObject.h"

// A card sent onto a laid meld ("129").
class TALA_GuiBaiData : public platform::CountedObject {
public:
    static TALA_GuiBaiData* create();  // autoreleased

    int32_t sfsId = 0;             // who sent it
    int32_t targetSfsId = 0;       // whose meld takes it
    int16_t card = 0;
    int16_t meldNumber = 0;        // 1-based among the target's melds, as the server sent it: the table checks it
};
