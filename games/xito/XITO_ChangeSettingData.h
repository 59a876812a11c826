#pragma once

#include <cstdint>

#include "platform/base/CountedObject.h"

// The table configuration ("118", and inside "123").
class XITO_ChangeSettingData : public platform::CountedObject {
public:
    static XITO_ChangeSettingData* create();  // autoreleased

    int32_t time = 0;  // seconds per turn
    int32_t bet = 0;   // the bet unit: ante, quick raises, buy-in range
};
