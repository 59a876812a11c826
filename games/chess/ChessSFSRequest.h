#pragma once

#include <cstdint>

#include "games/chess/ChessProtocol.h"

// The chess tables' requests. A request without data goes either with no "d" or with
// an empty buffer under "d", as the server expects for each command: the two are not
// interchangeable. Stateless; the Cờ tướng and Cờ úp requests differ only in Proto.
template <class Proto>
class ChessSFSRequest {
public:
    // --- the game
    void sendMove(int32_t pieceId, int32_t x, int32_t y) requires (!Proto::kMoveSendsFaceUp);  // "MOVE" 12 bytes
    void sendMove(int32_t pieceId, int32_t x, int32_t y, bool faceUp) requires Proto::kMoveSendsFaceUp;  // 13 bytes
    void sendReady();                                   // "READY", no d
    void sendRemoveReady(bool byOwnerWithTwoSeated);    // "REMOVE_READY"; Cờ úp: empty d from the owner of a full table
    void sendStart();                                   // "START", empty d
    void sendUndo();                                    // "UNDO", empty d: ask to take the last move back
    void sendUndoAnswer(bool agree);                    // "C_UNDO" Bool
    void sendResign();                                  // "FINISH", no d

    // --- the table
    void sendListWaiting();                             // "client_listWaitingHandler", empty d
    void sendInvite(int32_t userId);                    // "client_invite" Int
    void sendKick(int32_t userId);                      // "KICK_PLAYER" Int
    void sendNewConfig(int32_t bet, int32_t minutes);   // "requestSetNewConfig" Int, Int; minutes 5, 10, 15 or 30
    void sendTimeTour();                                // "timetour", empty d
    void sendPing();                                    // "pingpong", no d: the answer to each one received
};
