#pragma once

#include <cstdint>

#include "platform/base/CountedObject.h"

// Two user ids: a player's old and new one ("111"), or two players who swap seats ("115").
template <class Rules>
class SheddingChangeIdData : public platform::CountedObject {
public:
    static SheddingChangeIdData* create();  // autoreleased

    int32_t firstId = 0;
    int32_t secondId = 0;

private:
    template <class T, class... Args> friend T* platform::autoreleased(Args&&...);  // create()'s body
    SheddingChangeIdData() = default;
};
