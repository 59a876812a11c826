#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/CountedObject.h"

// A play ("121").
template <class Rules>
class SheddingDanhData : public platform::CountedObject {
public:
    static SheddingDanhData* create();  // autoreleased

    int32_t nextTurnId = 0;
    int32_t playerId = 0;                    // who played
    typename Rules::PlayType playType = 0;   // the combination, the board type of the hint
    std::vector<int32_t> cards;              // the played ids

private:
    template <class T, class... Args> friend T* platform::autoreleased(Args&&...);  // create()'s body
    SheddingDanhData() = default;
};
