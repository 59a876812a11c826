#pragma once

#include "games/chess/CU_DataFinish.h"
#include "games/chess/CU_DataMove.h"
#include "games/chess/DataFinish.h"
#include "games/chess/DataMove.h"

// Everything in which the two chess tables' command sets differ; the rest is one code path.
struct CoTuongProtocol {
    using MoveData = DataMove;                           // "MOVE" ends with check, then the capture tail
    using FinishData = DataFinish;                       // "FINISH" ends with draw
    static constexpr bool kSnapshotFaceUp = false;       // board elements carry no "o"
    static constexpr bool kRemoveReadyByAbsence = false; // "REMOVE_READY" carries Bool ownerSide when it has data
    static constexpr bool kMoveSendsFaceUp = false;      // "MOVE" request: id, x, y
    static constexpr bool kOwnerRemoveReadyHasData = false;  // "REMOVE_READY" request never has "d"
};

struct CoUpProtocol {
    using MoveData = CU_DataMove;                        // adds wasOpen, revealed, realId before check
    using FinishData = CU_DataFinish;                    // adds the ids left face down
    static constexpr bool kSnapshotFaceUp = true;        // board elements carry "o"
    static constexpr bool kRemoveReadyByAbsence = true;  // "REMOVE_READY" without data means the owner's mark
    static constexpr bool kMoveSendsFaceUp = true;       // "MOVE" request adds Bool, the mover is face up
    static constexpr bool kOwnerRemoveReadyHasData = true;   // the owner's "REMOVE_READY" carries an empty "d"
};
