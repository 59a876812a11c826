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

    // --- display
    static constexpr const char* kPictureFolder = "SAM/";            // result, pass and banner pictures
    static constexpr const char* kWinPicture = "SAM/SAM_thang.png";  // a seat's win mark
    static constexpr const char* kBanner25 = "SAM/ba_xam.png";       // the one banner that differs by game
    static constexpr double kMoneyHoldSeconds = 2.0;                 // a money text stays fully shown
    static constexpr bool kSeatTextFitsSize = true;                  // a seat text given a size is stretched to it
    static constexpr bool kSeatAlignKeepsOther = true;               // an unknown alignment digit keeps the anchor
    static constexpr float kInviteSpots[][2] = {                     // the other seats, in twentieths of the screen
        {1.3f, 14.5f}, {18.5f, 14.5f}, {1.3f, 8.5f}, {18.5f, 8.5f}};

    // --- table
    static constexpr int kSceneId = 12;
    static constexpr const char* kStartImage = "SAM/btn_start.png";
    static constexpr int kBoardZ = 2;                     // the board sits level with the seats
    static constexpr int kJitter = 23;                    // a played set lands 1..23 px down and left
    static constexpr bool kClickOnConfirm = false;        // reconnect and join-error OK play no click
    static constexpr bool kButtonsLiveAfterResult = false;  // "124" takes the play buttons away at once
    static constexpr bool kWatcherKeepsStatus = false;    // a turn change clears the status label for watchers too
    static constexpr float kTourClockX = 10;              // the tournament clock, in twentieths of the width
    static constexpr float kSummaryWrapCut = 0;           // the summary's result text wraps at 0.4 W less this many W/20

    struct StartGameFields { bool baoPhase = false; };  // the deal opens the báo-sâm round
    struct ChangeTurnFields { bool baoTurn = false; };  // "129": the turn is a báo-sâm answer
    struct FinishFields {};
};
