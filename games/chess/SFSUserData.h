#pragma once

#include <cstdint>
#include <string>

#include "platform/base/CountedObject.h"
#include "platform/room/PayloadBuffer.h"

// One seated player inside "JOIN_ROOM".
class SFSUserData : public platform::CountedObject {
public:
    static SFSUserData* create();
    // Text name, Int userId, Int accountId, Double money, Int exp, Int played, Int won,
    // Bool flagA, Double tourMoney, Int timeLeft, Int valueA; none when the buffer ends early.
    static SFSUserData* decode(platform::PayloadBuffer& buffer, int32_t ownerId);

    std::string name;        // the tables also match results by it
    int32_t userId = 0;      // server user id, compared with GVariables::m_iSfsId
    int32_t accountId = 0;   // avatars load by it
    double money = 0;        // shown outside the tournament zone
    int32_t exp = 0;
    int32_t played = 0;
    int32_t won = 0;
    bool flagA = false;      // carried, no table reads it
    double tourMoney = 0;    // shown in the tournament zone
    int32_t timeLeft = 0;    // remaining total time when joining a running game, seconds
    int32_t valueA = 0;      // carried, no table reads it
    bool isOwner = false;    // not on the wire: userId equals the message's ownerId
};

using CU_SFSUserData = SFSUserData;
