#pragma once

#include <string>

#include "platform/base/CountedObject.h"

// One row of the end-of-hand summary, built by the table from the hand's result.
class FinishPlayerData : public platform::CountedObject {
public:
    static FinishPlayerData* create();
    static FinishPlayerData* create(const std::string& name, const std::string& detail, double moneyChange);

    std::string name;          // display name
    std::string detail;        // the result text the table puts there
    double moneyChange = 0;    // chips won (positive) or lost
};
