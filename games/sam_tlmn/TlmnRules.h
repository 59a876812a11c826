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

    // --- display
    static constexpr const char* kPictureFolder = "TLMN/";                   // result, pass and banner pictures
    static constexpr const char* kWinPicture = "TLMN/TLMN_thang.png";        // a seat's win mark
    static constexpr const char* kBanner25 = "TLMN/txt_4doithong3bich.png";  // the one banner that differs by game
    static constexpr double kMoneyHoldSeconds = 3.0;                         // a money text stays fully shown
    static constexpr bool kSeatTextFitsSize = false;                         // a seat text keeps its own size
    static constexpr bool kSeatAlignKeepsOther = false;                      // an unknown alignment digit centres
    static constexpr float kInviteSpots[][2] = {                             // the other seats, in twentieths of the screen
        {10.0f, 17.0f}, {18.5f, 13.0f}, {1.3f, 13.0f}};

    // --- table
    static constexpr int kSceneId = 14;
    static constexpr const char* kStartImage = "TLMN/btn_start.png";
    static constexpr int kBoardZ = 1;                     // the board sits under the seats
    static constexpr int kJitter = 20;                    // a played set lands 1..20 px down and left
    static constexpr bool kClickOnConfirm = true;         // reconnect and join-error OK click first
    static constexpr bool kButtonsLiveAfterResult = true; // the play buttons stay until the reset
    static constexpr bool kWatcherKeepsStatus = true;     // a watcher keeps "Bàn đang chơi..." through the hand
    static constexpr float kTourClockX = 13;              // the tournament clock, in twentieths of the width
    static constexpr float kSummaryWrapCut = 1;           // the summary's result text wraps at 0.4 W less this many W/20

    struct StartGameFields {};
    struct ChangeTurnFields {};
    struct FinishFields {            // read by the seat texts of the result
        bool firstFlag = false;
        bool secondFlag = false;     // on the wire only when firstFlag is true
    };
};
