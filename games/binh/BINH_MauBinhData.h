#pragma once

#include <cstdint>

#include "platform/base/CountedObject.h"
#include "platform/room/PayloadBuffer.h"

// A special hand the server accepted for a player ("131").
class BINH_MauBinhData : public platform::CountedObject {
public:
    static BINH_MauBinhData* create();
    static BINH_MauBinhData* decode(platform::PayloadBuffer& buffer);  // Int sfsId, Short code; none when short

    int32_t sfsId = 0;
    int16_t code = 0;             // the declaration popup's codes
};
