#pragma once

#include "net/ErrorData.h"
#include "net/InviteData.h"
#include "net/ListWaitingData.h"
#include "net/RemindData.h"
#include "net/SFSUserInfoData.h"
#include "net/TourData.h"
#include "platform/room/PayloadBuffer.h"

// The buffer formats that every decoder shares. Each reads its whole record
// into locals and makes a record only when the buffer held all of it: null,
// with nothing made, for a missing or short buffer. Bytes after a record
// are ignored. Records come autoreleased.
class SharedRecordDecoder {
public:
    static SFSUserInfoData* infoPlayer(platform::PayloadBuffer* buf);    // "info_player_rs"
    static ListWaitingData* waitingList(platform::PayloadBuffer* buf);   // "client_listWaitingHandlerRs"
    static TourData* tour(platform::PayloadBuffer* buf);                 // "timetour_rs", "3"
    static ErrorData* error(platform::PayloadBuffer* buf);               // "error_rs"
    static RemindData* remind(platform::PayloadBuffer* buf);             // "check_reconnect"
    static InviteData* invite(platform::PayloadBuffer* buf);             // "client_inviteRS"
};
