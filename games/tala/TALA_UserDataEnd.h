#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/CountedObject.h"

// One player's row of the end of a hand ("133").
class TALA_UserDataEnd : public platform::CountedObject {
public:
    static TALA_UserDataEnd* create();  // autoreleased

    int32_t sfsId = 0;
    std::string name;
    int16_t valueA = 0;            // carried, not shown
    double moneyChange = 0;        // chips won (positive) or lost
    std::string resultText;        // the row's result words
    int16_t points = 0;            // shown only above 0
    std::vector<int16_t> cards;    // left in the hand; int32 on the wire
};
