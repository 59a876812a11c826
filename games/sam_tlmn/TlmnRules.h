#pragma once

#include <cstdint>

// What sets the Tiến lên miền Nam table apart; the shedding-game templates take it as their Rules.
struct TlmnRules {
    static constexpr const char* kName = "TLMN";      // log lines only
    static constexpr int kHandSize = 13;              // cards the deal gives each player
    static constexpr int kSeats = 4;                  // players a table seats
    static constexpr bool kHasBao = false;            // no báo-sâm round, no "129"
    static constexpr bool kFinishFlags = true;        // "124" opens with one or two flags
    static constexpr bool kOthersHandOnWire = false;  // "108" sends only the own hand; others hold kHandSize
    using PlayType = int32_t;                         // "121" sends the play's type as an Int

    struct StartGameFields {};
    struct ChangeTurnFields {};
    struct FinishFields {            // read by the seat texts of the result
        bool firstFlag = false;
        bool secondFlag = false;     // on the wire only when firstFlag is true
    };
};
