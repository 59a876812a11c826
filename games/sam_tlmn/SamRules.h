#pragma once

// What sets the Sâm table apart; the shedding-game templates take it as their Rules.
struct SamRules {
    static constexpr int kHandSize = 10;  // cards the deal gives each player
};
