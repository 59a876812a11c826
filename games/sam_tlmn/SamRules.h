#pragma once

#include <cstdint>

// What sets the Sâm table apart; the shedding-game templates take it as their Rules.
struct SamRules {
    static constexpr const char* kName = "SAM";       // log lines only
    static constexpr int kHandSize = 10;              // cards the deal gives each player
    static constexpr int kSeats = 5;                  // players a table seats
    static constexpr bool kHasBao = true;             // the báo-sâm round: "129" both ways, a flag in "120"
    static constexpr bool kFinishFlags = false;       // "124" starts straight with its rows
    static constexpr bool kOthersHandOnWire = true;   // "108" gives every entry a card count
    using PlayType = int16_t;                         // "121" sends the play's type as a Short

    struct StartGameFields { bool baoPhase = false; };  // the deal opens the báo-sâm round
    struct ChangeTurnFields { bool baoTurn = false; };  // "129": the turn is a báo-sâm answer
    struct FinishFields {};
};
