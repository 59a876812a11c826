#pragma once

#include <cstdint>

#include "platform/base/CountedObject.h"

// The range a table bet may take ("115").
class XITO_MaxMinData : public platform::CountedObject {
public:
    static XITO_MaxMinData* create();  // autoreleased

    int32_t min = 0;
    int32_t max = 0;
};
