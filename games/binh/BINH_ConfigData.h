#pragma once

#include <cstdint>

#include "platform/base/CountedObject.h"
#include "platform/room/PayloadBuffer.h"

// The table's settings ("110" after a change, "140" on entering).
class BINH_ConfigData : public platform::CountedObject {
public:
    static BINH_ConfigData* create();
    // Int bet, Int turnSeconds, Bool countAces, Bool extraFlag, Bool isLocked; none when short.
    static BINH_ConfigData* decode(platform::PayloadBuffer& buffer);

    int32_t turnSeconds = 0;      // arrange time of a hand
    int32_t bet = 0;              // the table's bet
    bool countAces = false;       // "Tính Át"
    bool extraFlag = false;       // this client always sends false and never reads it
    bool isLocked = false;        // the table has a password
};
