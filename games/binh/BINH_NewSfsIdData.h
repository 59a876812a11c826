#pragma once

#include <cstdint>

#include "platform/base/CountedObject.h"
#include "platform/room/PayloadBuffer.h"

// A player's server user id was replaced ("101").
class BINH_NewSfsIdData : public platform::CountedObject {
public:
    static BINH_NewSfsIdData* create();
    static BINH_NewSfsIdData* decode(platform::PayloadBuffer& buffer);  // Int oldSfsId, Int newSfsId; none when short

    int32_t oldSfsId = 0;
    int32_t newSfsId = 0;
};
