#pragma once

#include <cstdint>

#include "games/xito/XITO_ChangeSettingData.h"
#include "games/xito/XITO_PlayerData.h"
#include "platform/base/CountedList.h"

// The table as the server shows it on joining ("123").
class XITO_JoinTableData : public platform::CountedObject {
public:
    static XITO_JoinTableData* create();  // autoreleased

    int32_t valueA = 0;                             // carried, not shown
    int32_t valueB = 0;                             // carried, not shown
    int32_t ownerId = -1;                           // the user id allowed to start
    bool playing = false;                           // a hand is running
    int16_t count = 0;                              // players announced; players may hold fewer
    platform::Retained<XITO_ChangeSettingData> config;  // always set by the decoder
    platform::CountedList<XITO_PlayerData> players;     // seated, in server order
    platform::CountedList<XITO_PlayerData> others;      // the entries past count, not shown
};
