#pragma once

#include <cstdint>
#include <string>

#include "platform/base/CountedObject.h"
#include "platform/room/PayloadBuffer.h"

// "FINISH" at Cờ tướng: the result of a game. Money and experience are the changes.
class DataFinish : public platform::CountedObject {
public:
    static DataFinish* create();
    // Text winnerName, Double winnerMoney, Int winnerExp, Text loserName, Double loserMoney,
    // Int loserExp, Bool draw. None when a read falls short.
    static DataFinish* decode(platform::PayloadBuffer& buffer);

    std::string winnerName;   // with draw: simply one of the players
    double winnerMoney = 0;
    int32_t winnerExp = 0;
    std::string loserName;
    double loserMoney = 0;
    int32_t loserExp = 0;
    bool draw = false;
    bool iWon = false;        // not on the wire: the table sets it before showing the result

protected:
    void readResult(platform::PayloadBuffer& buffer);  // the shared fields, into a fresh record
};
