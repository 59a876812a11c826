#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <string>

#include "platform/base/CountedObject.h"

// One mission of the mission list. Numbers stay -1 and texts empty where the
// element lacks them.
class QuestData : public platform::CountedObject {
public:
    static QuestData* create();                                  // autoreleased, all defaults
    static QuestData* read(const rapidjson::Value& element);     // autoreleased; none for a non-object

    int32_t bid = -1;
    std::string name;
    std::string desc;      // kept, not shown
    double value = -1;     // the reward
    int32_t status = -1;   // 0 not done, 1 done and not claimed, anything else claimed
    int32_t cost = -1;     // the target count
    std::string unit;      // what is counted
    int32_t accum = -1;    // progress so far

protected:
    QuestData() = default;
};
