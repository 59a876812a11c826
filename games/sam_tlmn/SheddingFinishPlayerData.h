#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/CountedObject.h"

// One row of the result ("124").
template <class Rules>
class SheddingFinishPlayerData : public platform::CountedObject {
public:
    static SheddingFinishPlayerData* create();  // autoreleased

    std::string name;
    std::string label;           // the row's line in the summary
    double moneyChange = 0;      // chips won when positive
    std::vector<int32_t> cards;  // cards left in the hand
    bool won = false;
    int16_t resultCode = 55;     // seat text or banner code; 55 (lost) unless the row won

private:
    template <class T, class... Args> friend T* platform::autoreleased(Args&&...);  // create()'s body
    SheddingFinishPlayerData() = default;
};
