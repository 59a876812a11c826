#pragma once

#include <cstdint>

#include "games/xito/XITO_PlayerData.h"
#include "platform/base/CountedList.h"

// The result of a hand ("126").
class XITO_TongKetData : public platform::CountedObject {
public:
    static XITO_TongKetData* create();  // autoreleased

    int32_t valueA = -1;                         // carried, not shown
    int16_t count = 0;                           // as announced; rows holds those present
    platform::CountedList<XITO_PlayerData> rows; // userId, accountId, money (the change), holeCard, resultText
};
