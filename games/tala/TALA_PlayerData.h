#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/CountedObject.h"

// One seated player of "100" and "103".
class TALA_PlayerData : public platform::CountedObject {
public:
    static TALA_PlayerData* create();  // autoreleased

    std::string name;                 // display name
    int32_t accountId = 0;            // portal account id, the avatar key
    int32_t sfsId = 0;                // server user id
    double money = 0;                 // chips
    int16_t seat = 0;                 // server seat 0..3; 0 is the owner's
    int32_t valueA = 0;               // carried, not shown
    bool flagA = false;               // carried, not shown
    int16_t vipTier = 0;              // 1..5
    int16_t valueB = 0;               // carried, not shown
    double tourMoney = 0;             // tournament chips; on the wire only in zone 3
    bool isOwner = false;             // the first entry of the server's list, whatever its seat
    int32_t position = 0;             // view 0..3, the table scene's, never on the wire
    std::string textA;                // carried, not shown
    std::string textB;                // carried, not shown
    std::vector<int32_t> discards;    // this hand's discards; on the wire only while a hand runs
    std::vector<int32_t> eatenCards;  // cards eaten this hand, same
};
