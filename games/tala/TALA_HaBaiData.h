#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/CountedObject.h"

// Melds to lay down ("137", the prompt) or laid down ("130").
class TALA_HaBaiData : public platform::CountedObject {
public:
    static TALA_HaBaiData* create();  // autoreleased

    int32_t sfsId = 0;
    bool isMom = false;            // no meld at all (móm)
    std::vector<int16_t> cards;    // the melds, -1 between two; empty when isMom
};
