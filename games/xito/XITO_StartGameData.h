#pragma once

#include <cstdint>
#include <vector>

#include "games/xito/XITO_PlayerData.h"
#include "platform/base/CountedList.h"

// A hand starts ("129").
class XITO_StartGameData : public platform::CountedObject {
public:
    static XITO_StartGameData* create();  // autoreleased

    int32_t valueA = -1;                            // carried, not shown
    int16_t count = 0;                              // the players dealt in
    platform::CountedList<XITO_PlayerData> players; // seat, userId, accountId, money
    std::vector<int32_t> myCards;                   // the own two cards; empty when the server sent none
};
