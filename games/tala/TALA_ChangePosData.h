/*
 * Plain record of two player ids, both zero until a caller fills them.
 */
#pragma once

#include <cstdint>

#include "platform/base/CountedObject.h"

// Two players swap seats ("104").
class TALA_ChangePosData : public platform::CountedObject {
public:
    static TALA_ChangePosData* create();  // autoreleased

    int32_t sfsIdA = 0;
    int32_t sfsIdB = 0;
};
