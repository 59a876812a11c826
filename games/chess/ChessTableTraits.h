#pragma once

#include "games/chess/CT_SFSRequest.h"
#include "games/chess/CT_SFSResponse.h"
#include "games/chess/CU_SFSRequest.h"
#include "games/chess/CU_SFSResponse.h"
#include "games/chess/ChessBoardModel.h"
#include "games/chess/ChessProtocol.h"
#include "games/chess/ChessRules.h"

// Everything in which the two chess tables and their widgets differ; the flow is one.
struct CoTuongTableTraits {
    using Rules = CoTuongRules;
    using Proto = CoTuongProtocol;
    using Board = CoTuongBoardModel;
    using Response = CT_SFSResponse;
    using Request = CT_SFSRequest;
    using MoveData = DataMove;
    using FinishData = DataFinish;

    static constexpr bool kCoUp = false;
    static constexpr int kResultCountdown = 10;      // seconds from "FINISH" until the result screen goes
    static constexpr bool kBackKey = true;           // the back key offers to leave
    static constexpr bool kTopTally = true;          // a tally for each side
    static constexpr bool kProfileAtFinish = true;   // the own profile takes the game's money
    static constexpr float kToastFontSize = 28;
    static constexpr const char* kUndoAskText = " Xác nhận từ người chơi còn lại.";
    static constexpr const char* kUndoRefusedText = "Người chơi không chấp nhận đi lại.";
    static constexpr const char* kGuidePicture = "co/coup_guide_ct.png";
    static constexpr const char* kMoneyColumn = "Tiền";
    // control layer: info font and the three lines' heights in twentieths
    static constexpr float kInfoFontSize = 21;
    static constexpr float kInfoRows[3] = {6.0f, 4.7f, 3.4f};
    static constexpr float kBubbleWrap = 4.5f;       // chat bubble width, twentieths of the width
    static constexpr float kClockX = 0.11f;          // clock x, twentieths of the width
    // take-back dialog
    static constexpr float kDialogWidth = 400, kDialogHeight = 250, kDialogButtonY = 5, kDialogButtonScale = 0.9f;
    static constexpr float kInviteRowPad = 10;       // added to the chip's height
    static constexpr float kStakeFontShare = 0.5f;   // of the stake frame's height
};

struct CoUpTableTraits {
    using Rules = CoUpRules;
    using Proto = CoUpProtocol;
    using Board = CoUpBoardModel;
    using Response = CU_SFSResponse;
    using Request = CU_SFSRequest;
    using MoveData = CU_DataMove;
    using FinishData = CU_DataFinish;

    static constexpr bool kCoUp = true;
    static constexpr int kResultCountdown = 14;
    static constexpr bool kBackKey = false;
    static constexpr bool kTopTally = false;         // only what the local player took
    static constexpr bool kProfileAtFinish = false;
    static constexpr float kToastFontSize = 30;
    static constexpr const char* kUndoAskText = " Chờ xác nhận từ người chơi còn lại";
    static constexpr const char* kUndoRefusedText = "Người chơi không chấp nhận đi lai.";
    static constexpr const char* kGuidePicture = "co/coup_guide_cu.png";
    static constexpr const char* kMoneyColumn = "Quan";
    static constexpr float kInfoFontSize = 22;
    static constexpr float kInfoRows[3] = {6.0f, 5.0f, 4.0f};
    static constexpr float kBubbleWrap = 5.0f;
    static constexpr float kClockX = 0.1f;
    static constexpr float kDialogWidth = 370, kDialogHeight = 281, kDialogButtonY = 0, kDialogButtonScale = 1.0f;
    static constexpr float kInviteRowPad = 0;
    static constexpr float kStakeFontShare = 0.6f;
};
