#pragma once

#include "net/SFSUserInfoData.h"
#include "platform/base/CountedList.h"
#include "platform/base/CountedObject.h"

// The players who wait at a table and can be invited, in buffer order.
class ListWaitingData : public platform::CountedObject {
public:
    static ListWaitingData* create();

    platform::CountedList<SFSUserInfoData> players;
};
