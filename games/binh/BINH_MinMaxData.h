#pragma once

#include <cstdint>

#include "platform/base/CountedObject.h"
#include "platform/room/PayloadBuffer.h"

// The bet range the settings popup keeps to ("115").
class BINH_MinMaxData : public platform::CountedObject {
public:
    static BINH_MinMaxData* create();
    static BINH_MinMaxData* decode(platform::PayloadBuffer& buffer);  // Int minBet, Int maxBet; none when short

    int32_t minBet = 0;
    int32_t maxBet = 0;
};
