#pragma once

#include "games/binh/BINH_EndViewData.h"
#include "platform/base/CountedList.h"
#include "platform/base/CountedObject.h"
#include "platform/room/PayloadBuffer.h"

// The hand's summary ("133"), one row per player in the server's order.
class BINH_ShowEndGameData : public platform::CountedObject {
public:
    static BINH_ShowEndGameData* create();
    static BINH_ShowEndGameData* decode(platform::PayloadBuffer& buffer);  // rows to the end; none when one is cut

    platform::CountedList<BINH_EndViewData> rows;
};
