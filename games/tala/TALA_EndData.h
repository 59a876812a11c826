#pragma once

#include "games/tala/TALA_UserDataEnd.h"
#include "platform/base/CountedList.h"
#include "platform/base/CountedObject.h"

// The end of a hand ("133"): one row per player, in the server's order.
class TALA_EndData : public platform::CountedObject {
public:
    static TALA_EndData* create();  // autoreleased

    platform::CountedList<TALA_UserDataEnd> rows;
};
