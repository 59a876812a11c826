/*
 * Carries one sfsId, which stays 0 until the notice is filled.
 */
#pragma once

#include <cstdint>

#include "platform/base/CountedObject.h"

// A tái notice ("138").
class TALA_TaiData : public platform::CountedObject {
public:
    static TALA_TaiData* create();  // autoreleased

    int32_t sfsId = 0;
};
