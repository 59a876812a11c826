#pragma once

#include <cstdint>
#include <vector>

#include "games/binh/BINH_PlayerData.h"
#include "platform/base/CountedList.h"
#include "platform/base/CountedObject.h"
#include "platform/room/PayloadBuffer.h"

// The table's state: "100" whenever it changes, "103" on coming back to a running hand.
// Players come in the server's order; BINH_SFSResponse::sortPlayers puts the own first.
class BINH_UserData : public platform::CountedObject {
public:
    static BINH_UserData* create();
    // Both read players to the end of the buffer and drop the whole message when any
    // field, the last player's included, is cut.
    static BINH_UserData* decodeTable(platform::PayloadBuffer& buffer, bool withTourMoney);      // "100"
    static BINH_UserData* decodeReconnect(platform::PayloadBuffer& buffer, bool withTourMoney);  // "103"

    bool isPlaying = false;       // a hand is being arranged
    int32_t secondsLeft = 0;      // arrange seconds left in it
    int32_t starterSfsId = 0;     // who may start the next hand; 0 while one runs
    int32_t bet = 0;
    int32_t turnSeconds = 0;      // the table's arrange time
    bool countAces = false;       // "Tính Át"
    bool optFlag = false;         // carried with the two values below, not used
    int16_t optValue1 = 0;
    int16_t optValue2 = 0;
    std::vector<int32_t> finishedSfsIds;  // players done arranging in the running hand
    platform::CountedList<BINH_PlayerData> players;

private:
    bool readSettings(platform::PayloadBuffer& buffer);  // bet .. optValue2
    static std::vector<int32_t> readIds(platform::PayloadBuffer& buffer);  // Short count, that many Ints
};
