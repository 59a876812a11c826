#pragma once

#include <cstdint>
#include <vector>

#include "games/sam_tlmn/SheddingPlayerData.h"
#include "platform/base/CountedList.h"
#include "platform/base/CountedObject.h"

// The table as the joining player finds it ("108").
template <class Rules>
class SheddingJoinTableData : public platform::CountedObject {
public:
    static SheddingJoinTableData* create();  // autoreleased

    int32_t bet = 0;
    int32_t turnSeconds = 0;
    int32_t spareValue = 0;                                 // carried, not used
    bool playing = false;                                   // a hand is running
    bool participant = false;                               // the own player holds cards in it
    int32_t turnHolderId = 0;                               // serverUserId of the player in turn, 0 when none
    int32_t secondsLeft = 0;                                // of that turn, 0 when none
    platform::CountedList<SheddingPlayerData<Rules>> players;  // in seat order
    std::vector<int32_t> board;                             // the sets on the board, -1 between sets

private:
    template <class T, class... Args> friend T* platform::autoreleased(Args&&...);  // create()'s body
    SheddingJoinTableData() = default;
};
