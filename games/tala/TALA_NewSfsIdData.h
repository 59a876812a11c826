#pragma once

#include <cstdint>

#include "platform/base/CountedObject.h"

// A player's server user id changed ("101"), the own one after a reconnection included.
class TALA_NewSfsIdData : public platform::CountedObject {
public:
    static TALA_NewSfsIdData* create();  // autoreleased

    int32_t oldSfsId = 0;
    int32_t newSfsId = 0;
};
