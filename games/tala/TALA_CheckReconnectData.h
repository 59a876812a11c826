#pragma once

#include "net/RemindData.h"

// "check_reconnect" at the Tá lả table: the shared reminder (message, roomName).
class TALA_CheckReconnectData : public RemindData {
public:
    static TALA_CheckReconnectData* create();  // autoreleased
};
