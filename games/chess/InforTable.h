#pragma once

#include <cstdint>

#include "platform/base/CountedObject.h"
#include "platform/room/PayloadBuffer.h"

// The table's configuration at the head of "JOIN_ROOM". Times in seconds, money in chips.
class InforTable : public platform::CountedObject {
public:
    static InforTable* create();
    static InforTable* decode(platform::PayloadBuffer& buffer);  // Int totalTime, Int moveTime, Int bet, Bool flagA

    int32_t totalTime = 0;  // each player's thinking time for a game
    int32_t moveTime = 0;   // the time for one move
    int32_t bet = 0;        // the stake
    bool flagA = false;     // carried, no table reads it
};

using CU_InforTable = InforTable;
