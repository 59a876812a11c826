#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/CountedObject.h"

// One player: a "123" or "120" entry, whose turn it is, who folded, or a "126" row.
class XITO_PlayerData : public platform::CountedObject {
public:
    static XITO_PlayerData* create();  // autoreleased

    int16_t seat = -1;            // 0..4: the wire's seat 1..5 minus 1
    bool flagA = false;           // carried, not shown
    int32_t valueA = 0;           // carried, not shown
    int32_t accountId = -1;       // the avatar key
    int32_t userId = -1;          // server user id, compared with GVariables::m_iSfsId
    std::string name;             // display name; "126" rows carry none
    double money = 0;             // chips at the table; in a "126" row the chips won (+) or lost (-)
    std::string textB;            // carried, not shown
    bool flagB = false;           // carried, not shown
    std::vector<int32_t> cards;   // a "123" entry's cards while a hand runs, not shown
    int16_t valueB = -1;          // carried, not shown
    int16_t holeCard = -2;        // "126": the hole card, -1 when there is none to show
    std::string resultText;       // "126": hand and outcome, mapped to labels by the table
};
