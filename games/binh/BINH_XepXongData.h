#pragma once

#include <cstdint>

#include "platform/base/CountedObject.h"
#include "platform/room/PayloadBuffer.h"

// A player declared the arrangement done or took it back ("128").
class BINH_XepXongData : public platform::CountedObject {
public:
    static BINH_XepXongData* create();
    // Int sfsId, Bool isDone, then Bool isBinhLung only when a byte is left; none when short.
    static BINH_XepXongData* decode(platform::PayloadBuffer& buffer);

    int32_t sfsId = 0;
    bool isDone = false;          // false: taken back
    bool isBinhLung = false;      // the done rows are foul; older servers leave it out
};
