#pragma once

// What sets the Tiến lên miền Nam table apart; the shedding-game templates take it as their Rules.
struct TlmnRules {
    static constexpr int kHandSize = 13;  // cards the deal gives each player
};
