#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/CountedObject.h"

// One player at the table ("2", "108", "109", "110"); each decoder fills only the fields its bytes carry.
template <class Rules>
class SheddingPlayerData : public platform::CountedObject {
public:
    static SheddingPlayerData* create();  // autoreleased

    std::string name;            // display name; result rows find their seat by it
    double money = 0;            // chip balance
    double tourMoney = 0;        // tournament balance; 0 outside the tournament zone
    int32_t accountId = 0;       // portal account id, also the avatar id; the own entry has GVariables::m_iPellavoId
    int32_t serverUserId = 0;    // turns, plays, passes, kicks and swaps name players by it
    int16_t seatIndex = 0;       // the server's seat; 0 owns the table
    int16_t position = 0;        // display seat, set by the table; never on the wire
    int16_t infoShort = 0;       // carried, not shown
    int32_t infoA = 0;           // carried, not shown
    int32_t infoB = 0;           // carried, not shown
    int32_t infoC = 0;           // carried, not shown
    int16_t vipTier = 0;         // VIP badge
    bool infoFlag = false;       // carried, not shown
    std::vector<int32_t> hand;   // card ids 1..52, -1 face down
    int16_t handCount = 0;       // cards held in a snapshot of a running hand
    std::string infoText;        // carried, not shown

private:
    template <class T, class... Args> friend T* platform::autoreleased(Args&&...);  // create()'s body
    SheddingPlayerData() = default;
};
