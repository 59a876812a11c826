#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/CountedObject.h"

// The deal ("122").
class TALA_SendCardList : public platform::CountedObject {
public:
    static TALA_SendCardList* create();  // autoreleased

    int32_t firstSfsId = 0;        // plays first
    std::vector<int16_t> cards;    // the own dealt cards; empty for a watcher
};
