#pragma once

#include <cstdint>
#include <vector>

#include "games/tala/TALA_PlayerData.h"
#include "platform/base/CountedList.h"
#include "platform/base/CountedObject.h"

// The table state of "100" (join, each new hand) and "103" (rejoining a running hand).
class TALA_UserData : public platform::CountedObject {
public:
    static TALA_UserData* create();  // autoreleased

    bool isPlaying = false;           // a hand is running
    bool isWatching = false;          // this client only watches the hand
    bool flagA = false;               // carried, not shown
    int32_t firstSfsId = 0;           // played first this hand; the discard rows start from his seat
    int32_t turnSfsId = 0;            // whose turn it is
    int16_t deckCount = 0;            // cards left in the pile
    int32_t starterSfsId = 0;         // may start the next hand
    int32_t bet = 0;
    int32_t turnSeconds = 0;
    bool isLocked = false;            // the table has a password
    bool flagB = false;               // carried, not shown
    bool hasJackpot = false;
    int16_t jackpotValueA = 0;        // carried, not shown
    int16_t jackpotMultiplier = 0;    // the jackpot is worth this many bets
    int32_t selfSfsId = 0;            // "103": marks the own entry of players
    int16_t lastDiscard = -1;         // "103": the previous player's discard, -1 none
    int16_t turnPhase = 0;            // "103": 1 must draw, 2 must discard, 3 may draw or eat, else not the own turn
    std::vector<int32_t> ownCards;    // "103": the own hand
    platform::CountedList<TALA_PlayerData> players;  // in the server's order
};
