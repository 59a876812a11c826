#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/CountedObject.h"
#include "platform/room/PayloadBuffer.h"

// One seated player of "100" and "103".
class BINH_PlayerData : public platform::CountedObject {
public:
    static BINH_PlayerData* create();
    // Int accountId, Int sfsId, Text name, Double money, Short seat, Int valueA, Bool flagA,
    // Short vipTier, Short valueB, Text textA, Text textB, then Double tourMoney in the
    // tournament zone only. None when short; the caller sets isOwner and the cards.
    static BINH_PlayerData* decode(platform::PayloadBuffer& buffer, bool withTourMoney);

    // --- what the seat shows
    std::string avatarKey() const { return std::to_string(accountId); }
    std::string seatName() const;  // past 13 bytes: 10 bytes on a whole character, then ".."

    std::string name;
    int32_t accountId = 0;        // portal account id, the avatar key
    int32_t sfsId = 0;            // server user id
    double money = 0;             // chips
    int16_t seat = 0;             // the server's seat, 0 the owner's; not checked here
    int32_t valueA = 0;           // carried, not used
    bool flagA = false;           // carried, not used
    int16_t vipTier = 0;          // 1..5, anything else no badge
    int16_t valueB = 0;           // carried, not used
    double tourMoney = 0;         // tournament chips, zone 3 only
    bool isOwner = false;         // first in the server's list, wherever the rotation puts it
    int32_t position = 0;         // screen position; the table assigns it
    std::string textA;            // carried, not used
    std::string textB;            // carried, not used
    std::vector<int16_t> cards;   // the own 13 cards of "103"; empty otherwise
};
