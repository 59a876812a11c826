#pragma once

#include "net/DataHistoryPlayer.h"
#include "platform/base/CountedList.h"

// The play history, in the order of its JSON array.
class DataListHistoryPlayer : public platform::CountedObject {
public:
    static DataListHistoryPlayer* create();

    platform::CountedList<DataHistoryPlayer> entries;
};
