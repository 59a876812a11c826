#pragma once

#include <string>

#include "games/chess/ChessProtocol.h"
#include "games/chess/JoinRoomData.h"
#include "platform/room/PayloadBuffer.h"

// Decodes the chess tables' responses: one decoder per command, each posting its
// record under the command text (through CommandNotice), none for a short or missing
// buffer. Stateless; the Cờ tướng and Cờ úp dispatchers differ only in Proto.
template <class Proto>
class ChessSFSResponse {
public:
    // Called by the session with the buffer under "d", or none; unknown commands are ignored.
    void parse(const std::string& command, platform::PayloadBuffer::Ptr buffer);

    // --- decoders, in the order parse tries them; all but onJoinRoom post their own record
    JoinRoomData* onJoinRoom(const platform::PayloadBuffer::Ptr& buffer);  // parse posts it
    void onLeaveRoom(const platform::PayloadBuffer::Ptr& buffer);
    void onUserReady(const platform::PayloadBuffer::Ptr& buffer);         // reads nothing
    void onUserDestroyReady(const platform::PayloadBuffer::Ptr& buffer);
    void onUserStart(const platform::PayloadBuffer::Ptr& buffer);         // no buffer: nothing posted
    void onMove(const platform::PayloadBuffer::Ptr& buffer);
    void onError_RS(const platform::PayloadBuffer::Ptr& buffer);
    void onDisconnect(const platform::PayloadBuffer::Ptr& buffer);
    void onAcceptUndo(const platform::PayloadBuffer::Ptr& buffer);        // reads nothing: an empty Error
    void onUndo(const platform::PayloadBuffer::Ptr& buffer);
    void onFinish(const platform::PayloadBuffer::Ptr& buffer);
    void onInvite(const platform::PayloadBuffer::Ptr& buffer);
    void onChangeConfig(const platform::PayloadBuffer::Ptr& buffer);
    void onKickPlayRS(const platform::PayloadBuffer::Ptr& buffer);        // no record
    void onPing(const platform::PayloadBuffer::Ptr& buffer);              // no record; the table answers
    void onMaxMin(const platform::PayloadBuffer::Ptr& buffer);
    void getTimeTour(const platform::PayloadBuffer::Ptr& buffer);
};
