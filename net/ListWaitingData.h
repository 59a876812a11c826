#pragma once

#include "net/SFSUserInfoData.h"
#include "platform/base/CountedList.h"
#include "platform/room/PayloadBuffer.h"

// The players who wait at a table and can be invited ("client_listWaitingHandlerRs").
class ListWaitingData : public platform::CountedObject {
public:
    static ListWaitingData* create();
    // Entries to the end of the buffer; none when the last one ends early.
    static ListWaitingData* decode(platform::PayloadBuffer& buffer);

    platform::CountedList<SFSUserInfoData> players;  // in buffer order
};
