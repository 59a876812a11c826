#pragma once

#include <cstdint>
#include <string>

#include "platform/base/CountedObject.h"
#include "platform/room/PayloadBuffer.h"

// One row of the hand's summary ("133").
class BINH_EndViewData : public platform::CountedObject {
public:
    static BINH_EndViewData* create();
    static BINH_EndViewData* decode(platform::PayloadBuffer& buffer);  // Int sfsId, Int valueA, Int moneyChange, Text detail

    int32_t sfsId = 0;
    int32_t valueA = 0;           // carried, not used
    int32_t moneyChange = 0;      // chips won, negative when lost
    std::string detail;           // the row's result text
};
