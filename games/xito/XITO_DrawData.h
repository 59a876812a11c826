#pragma once

#include "games/xito/XITO_PickACardData.h"
#include "platform/base/CountedList.h"

// The next card for each player still in ("127").
class XITO_DrawData : public platform::CountedObject {
public:
    static XITO_DrawData* create();  // autoreleased

    platform::CountedList<XITO_PickACardData> cards;  // in server order
};
