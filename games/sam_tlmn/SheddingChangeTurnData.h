#pragma once

#include <cstdint>

#include "platform/base/CountedObject.h"

// Whose turn it is: a new round on an empty board ("122"), or Sâm's báo-sâm turn ("129").
// Rules adds the fields only one of the two games has.
template <class Rules>
class SheddingChangeTurnData : public platform::CountedObject, public Rules::ChangeTurnFields {
public:
    static SheddingChangeTurnData* create();  // autoreleased

    int32_t playerId = 0;

private:
    template <class T, class... Args> friend T* platform::autoreleased(Args&&...);  // create()'s body
    SheddingChangeTurnData() = default;
};
