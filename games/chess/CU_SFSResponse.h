#pragma once

#include "games/chess/ChessSFSResponse.h"

// Decodes the responses of the Cờ úp table (scene 22); a command it does not know is ignored.
class CU_SFSResponse : public ChessSFSResponse<CoUpProtocol> {
public:
    JoinRoomData* onJoinRoomCU(const platform::PayloadBuffer::Ptr& buffer) { return onJoinRoom(buffer); }  // the table's name for it
};
